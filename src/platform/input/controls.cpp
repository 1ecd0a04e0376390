/*
 * Turns control names into enum values through small tables; the match is exact, so "jump" does
 * not find Jump, and a name outside the table gives nullopt.
 */
#include "platform/input/controls.h"

#include <array>
#include <utility>

namespace fd {
namespace {

template <class E, size_t N>
std::optional<E> lookUp(const std::array<std::pair<std::string_view, E>, N>& names,
                        std::string_view name) {
    // A linear scan is enough for a handful of names. Each entry carries its own value, so table
    // order does not matter while the names are unique.
    for (auto& [n, e] : names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace

std::optional<Axis> axisNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Axis>, 4> names{{
        {"Horizontal", Axis::Horizontal},
        {"Vertical", Axis::Vertical},
        {"Mouse X", Axis::MouseX},
        {"Mouse Y", Axis::MouseY},
    }};
    return lookUp(names, name);
}

std::optional<InputButton> buttonNamed(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, InputButton>, 3> names{{
        {"Jump", InputButton::Jump},
        {"Sprint", InputButton::Sprint},
        {"Fire1", InputButton::Fire1},
    }};
    return lookUp(names, name);
}

}  // namespace fd
