#pragma once
// One thing that happened to the player's controls, from whichever source: SDL in a window, the
// headless script runner, or a replayed recording. Input applies them in order at frame start.
// Positions are pixels from the bottom-left corner, y up; deltas use the same axes.

#include "platform/engine/math/Vector2.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Key.h"

#include <string>
#include <variant>

namespace vyr {

namespace input_event {

struct KeyDown {
    Key key = Key::None;
};
struct KeyUp {
    Key key = Key::None;
};
// Forces a named axis to a value until the next override or clear (scripts steer with it).
// Rare enough that the name's string is acceptable.
struct AxisOverride {
    std::string axis;
    float value = 0;
};
struct AxisClear {
    std::string axis;
};
// Buttons are 0 left, 1 right, 2 middle.
struct PointerDown {
    int button = 0;
    Vector2 position;
};
struct PointerMove {
    Vector2 position;
};
struct PointerUp {
    int button = 0;
    Vector2 position;
};
// Motion without a cursor position, as with a locked cursor; drives the mouse axes only.
struct MouseMotion {
    Vector2 delta;
};
struct Scroll {
    float delta = 0;
};
struct TouchBegin {
    int fingerId = 0;
    Vector2 position;
};
struct TouchMove {
    int fingerId = 0;
    Vector2 position;
};
struct TouchEnd {
    int fingerId = 0;
    Vector2 position;
};
// The system took the touch away (a call, the window losing focus): not a release on purpose.
struct TouchCancel {
    int fingerId = 0;
    Vector2 position;
};
struct GamepadAxisMotion {
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
};
struct GamepadButtonDown {
    GamepadButton button = GamepadButton::A;
};
struct GamepadButtonUp {
    GamepadButton button = GamepadButton::A;
};

} // namespace input_event

using InputEvent =
    std::variant<input_event::KeyDown, input_event::KeyUp, input_event::AxisOverride,
                 input_event::AxisClear, input_event::PointerDown, input_event::PointerMove,
                 input_event::PointerUp, input_event::MouseMotion, input_event::Scroll,
                 input_event::TouchBegin, input_event::TouchMove, input_event::TouchEnd,
                 input_event::TouchCancel, input_event::GamepadAxisMotion,
                 input_event::GamepadButtonDown, input_event::GamepadButtonUp>;

} // namespace vyr
