#pragma once
// One pointer (the mouse or a finger) as the UI's handlers see it during a press, drag or
// release. Positions are screen pixels from the bottom-left, y up, as the layout and drawing use.

#include "platform/engine/math/Vector2.h"

namespace vyr {

class GameObject;

struct PointerEventData {
    static constexpr int MousePointerId = -1;

    int pointerId = MousePointerId;       // the finger id of a touch, MousePointerId for the mouse
    Vector2 position;                     // where the pointer is now
    Vector2 delta;                        // movement since the pointer's previous frame
    Vector2 pressPosition;                // where it went down
    float pressTime = 0;                  // real seconds when it went down
    GameObject* pointerPress = nullptr;   // the object that took the press (down/up/click)
    GameObject* pointerDrag = nullptr;    // the object that takes the drag
    GameObject* pointerCurrent = nullptr; // the topmost raycast target under the pointer
    bool dragging = false;                // a drag has begun and not yet ended
    bool eligibleForClick = false;        // a release over the pressed object clicks it
};

} // namespace vyr
