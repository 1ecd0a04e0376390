#pragma once
// Run-time listeners of a widget event, added and removed by handle. Listeners added or
// removed while the event is being sent take effect from the next send.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace fd {

using ListenerId = uint64_t;

template <class... Args>
class Listeners {
  public:
    using Fn = std::function<void(Args...)>;

    ListenerId add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    // False when no listener has that handle (already removed, or never added).
    bool remove(ListenerId id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

    void send(Args... args) const {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            e.fn(args...);
    }

  private:
    struct Entry {
        ListenerId id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace fd
