#pragma once
// The gamepad's analog axes and buttons, named as settings and scripts write them. Sticks read
// -1..1 with up and right positive; triggers read 0..1. Buttons also act as the Gamepad* keys.

#include "platform/input/Key.h"

#include <cstddef>
#include <string_view>

namespace vyr {

enum class GamepadAxis : unsigned char {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count
};
inline constexpr std::size_t gamepadAxisCount = static_cast<std::size_t>(GamepadAxis::Count);

// Same order as the Gamepad* keys, so a button maps to its key by offset.
enum class GamepadButton : unsigned char {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStick,
    RightStick,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr std::size_t gamepadButtonCount = static_cast<std::size_t>(GamepadButton::Count);

static_assert(static_cast<int>(Key::GamepadDpadRight) - static_cast<int>(Key::GamepadA) + 1 ==
              static_cast<int>(GamepadButton::Count));

std::string_view gamepadAxisName(GamepadAxis axis);
bool gamepadAxisFromName(std::string_view name, GamepadAxis& out);
std::string_view gamepadButtonName(GamepadButton button);
bool gamepadButtonFromName(std::string_view name, GamepadButton& out);

inline bool isTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
}

inline Key gamepadButtonKey(GamepadButton button) {
    return static_cast<Key>(static_cast<int>(Key::GamepadA) + static_cast<int>(button));
}

} // namespace vyr
