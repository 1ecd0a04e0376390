#pragma once
// The controls the game reads: named axes and buttons, and keys.
#include <cstdint>
#include <optional>
#include <string_view>

namespace fd {

enum class Axis : uint8_t { Horizontal, Vertical, MouseX, MouseY, Count };
// InputButton, so that it does not clash with the button widget.
enum class InputButton : uint8_t { Jump, Sprint, Fire1, Count };

// Back is Escape on the desktop and the device back key on a phone.
// clang-format off
enum class Key : uint8_t {
    Back, LeftShift, RightShift, LeftControl, Space, Return, Tab,
    Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count
};
// clang-format on

// "Horizontal", "Vertical", "Mouse X", "Mouse Y"; nothing for other names.
std::optional<Axis> axisNamed(std::string_view name);
// "Jump", "Sprint", "Fire1"; nothing for other names.
std::optional<InputButton> buttonNamed(std::string_view name);

}  // namespace fd
