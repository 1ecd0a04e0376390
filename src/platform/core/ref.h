#pragma once
// Checked references to scene objects and components. A reference to something destroyed
// reads as empty; using it through -> throws MissingReference, which the engine catches
// around every hook and timed sequence and logs as an error.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace fd {

class Object;
class Component;

// Shared between an object or component and every reference to it; cleared on destroy.
struct Lifeline {
    Object* object = nullptr;
    Component* component = nullptr;
};

class MissingReference : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) line_ = target->lifeline();
    }
    Ref(T& target) : line_(target.lifeline()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : line_(other.lifeline()) {}

    T* get() const {
        if (!line_) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return line_->object;
        } else {
            return static_cast<T*>(line_->component);
        }
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }
    T& require() const {
        T* target = get();
        if (!target)
            throw MissingReference(line_ ? "reference to a destroyed object"
                                         : "reference not set in the scene");
        return *target;
    }
    // True when the reference was set and its target is gone.
    bool destroyed() const { return line_ && !get(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    const std::shared_ptr<Lifeline>& lifeline() const { return line_; }

  private:
    std::shared_ptr<Lifeline> line_;
};

}  // namespace fd
