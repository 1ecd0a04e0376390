#pragma once
// One feeder of the input: a device (keyboard, mouse, gamepad), an on-screen widget, or a
// script. It holds what is down now; Input samples every source at the start of a frame. A
// press released again before the frame samples it still counts as held for that one frame, so
// quick taps are never lost.
#include <array>
#include <bitset>
#include <cstddef>
#include <string_view>

#include "platform/input/controls.h"

namespace fd {

// On/off controls with presses latched until the next sample.
template <size_t N>
class Switches {
  public:
    void set(size_t index, bool down) {
        down_[index] = down;
        if (down) latched_[index] = true;
    }
    void releaseAll() { down_.reset(); }
    std::bitset<N> sample() {
        std::bitset<N> held = down_ | latched_;
        latched_.reset();
        return held;
    }

  private:
    std::bitset<N> down_;
    std::bitset<N> latched_;
};

constexpr size_t kAxes = static_cast<size_t>(Axis::Count);
constexpr size_t kButtons = static_cast<size_t>(InputButton::Count);
constexpr size_t kKeys = static_cast<size_t>(Key::Count);

class InputSource {
  public:
    void setAxis(Axis axis, float value) { axes_[static_cast<size_t>(axis)] = value; }
    void setButton(InputButton button, bool down) {
        buttons_.set(static_cast<size_t>(button), down);
    }
    void setKey(Key key, bool down) { keys_.set(static_cast<size_t>(key), down); }
    // By name, as scene files configure widgets; false (and nothing set) for an unknown name.
    bool setAxis(std::string_view name, float value);
    bool setButton(std::string_view name, bool down);
    // Centres every axis and lets go of every button and key (a widget hidden mid-press).
    void releaseAll();

    struct Sample {
        std::array<float, kAxes> axes{};
        std::bitset<kButtons> buttons;
        std::bitset<kKeys> keys;
    };
    Sample sample();

  private:
    std::array<float, kAxes> axes_{};
    Switches<kButtons> buttons_;
    Switches<kKeys> keys_;
};

}  // namespace fd
