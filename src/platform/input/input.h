#pragma once
// The game's input: axes "Horizontal", "Vertical", "Mouse X", "Mouse Y", buttons "Jump",
// "Sprint", "Fire1" and keys, each held, pressed this frame or released this frame. Every
// source's state is combined at the start of a frame (the axis of largest magnitude wins; a
// button or key is held when any source holds it), so a transition is seen for exactly one frame.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/input/input_source.h"

namespace fd {

class Input : public Subsystem {
  public:
    Input();

    // A new source, fed for as long as the caller keeps it.
    std::shared_ptr<InputSource> addSource();
    // The source tests and the autoplay bot drive.
    InputSource& scripted() { return *scripted_; }

    // Unknown names are logged once and read as 0 / not held.
    float getAxis(std::string_view name) const;
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    bool getKey(Key key) const { return keys_[index(key)]; }
    bool getKeyDown(Key key) const { return keys_[index(key)] && !lastKeys_[index(key)]; }
    bool getKeyUp(Key key) const { return !keys_[index(key)] && lastKeys_[index(key)]; }

    void beginFrame() override;

  private:
    static size_t index(Key key) { return static_cast<size_t>(key); }
    // The button's index, or nothing (logged once) for an unknown name.
    std::optional<size_t> buttonIndex(std::string_view name) const;
    void reportUnknown(std::string_view kind, std::string_view name) const;

    std::vector<std::weak_ptr<InputSource>> sources_;
    std::shared_ptr<InputSource> scripted_;
    std::array<float, kAxes> axes_{};
    std::bitset<kButtons> buttons_, lastButtons_;
    std::bitset<kKeys> keys_, lastKeys_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace fd
