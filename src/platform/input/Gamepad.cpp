/*
 * Translates gamepad axes and buttons to and from their text names. Each table is indexed by the
 * enumerator's value, so one array serves both directions: the name functions index it, and the
 * FromName functions scan it through a shared template and cast the position back to the enum.
 */
#include "platform/input/Gamepad.h"

#include <array>
#include <cassert>

namespace vyr {
namespace {

// The order must match GamepadAxis, since position is the only link between a name and its
// enumerator.
constexpr std::array<std::string_view, gamepadAxisCount> axisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// Sized by the enum's count: an extra name fails to compile, but a missing one leaves an empty
// view at the end.
constexpr std::array<std::string_view, gamepadButtonCount> buttonNames = {"A",
                                                                          "B",
                                                                          "X",
                                                                          "Y",
                                                                          "Back",
                                                                          "Start",
                                                                          "LeftShoulder",
                                                                          "RightShoulder",
                                                                          "LeftStick",
                                                                          "RightStick",
                                                                          "DpadUp",
                                                                          "DpadDown",
                                                                          "DpadLeft",
                                                                          "DpadRight"};

// E is deduced from out. The match is exact and case-sensitive, and out keeps its old value when
// false is returned.
template <class E, std::size_t N>
bool fromName(const std::array<std::string_view, N>& names, std::string_view name, E& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

} // namespace

std::string_view gamepadAxisName(GamepadAxis axis) {
    // Count is a size, not an axis, and would index one past the table.
    assert(axis < GamepadAxis::Count);
    return axisNames[static_cast<std::size_t>(axis)];
}

bool gamepadAxisFromName(std::string_view name, GamepadAxis& out) {
    return fromName(axisNames, name, out);
}

std::string_view gamepadButtonName(GamepadButton button) {
    assert(button < GamepadButton::Count);
    return buttonNames[static_cast<std::size_t>(button)];
}

bool gamepadButtonFromName(std::string_view name, GamepadButton& out) {
    return fromName(buttonNames, name, out);
}

} // namespace vyr
