#pragma once
// A finger on the screen as touch-driven game code sees it each frame, phases as on phones.
// A touch that ends stays listed for that frame with phase Ended, then disappears.

#include "platform/engine/math/Vector2.h"

namespace vyr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels from the bottom-left corner
    Vector2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace vyr
