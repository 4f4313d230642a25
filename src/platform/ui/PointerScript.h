#pragma once
// The console's and scripts' pointer commands: click, press, release and drag a widget by its
// object path. They put mouse events into the input at the widget's screen position, frame by
// frame, so the pointer event system decides what they hit exactly as for a player: a hidden,
// covered or non-interactable widget does not react to them either.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/math/Vector2.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vyr {

class UiSystem;

class PointerScript final : public EngineSystem {
public:
    explicit PointerScript(UiSystem& ui)
        : ui_(ui) {}

    int order() const override { return int(SystemOrder::PointerScript); }
    void beginFrame(float unscaledDeltaTime) override;

    // "click <path>", "press <path>", "release <path>", "drag <path> <dx> <dy> <seconds>" (dx, dy
    // in screen pixels, y up; seconds of real time). False with the reason for a bad command
    // or a widget that is not shown; message says what was sent.
    bool command(const std::vector<std::string>& args, std::string& message);
    // No gesture is waiting or running.
    bool idle() const { return queue_.empty(); }

private:
    enum class Kind { Click, Press, Release, Drag };
    struct Gesture {
        Kind kind;         // which command made it
        Vector2 from;      // screen pixels
        Vector2 delta;     // screen pixels, drags only
        float seconds = 0; // real seconds a drag lasts
        float elapsed = 0; // real seconds of the drag so far
        int stage = 0;     // 0 not begun, 1 running, 2 releasing
    };
    // The widget's screen centre; false with the reason when it cannot be pressed.
    bool target(const std::string& path, Vector2& screen, std::string& message) const;
    // True when the gesture is done.
    bool step(Gesture& g, float dt);

    UiSystem& ui_;
    std::deque<Gesture> queue_; // gestures run one after another
};

} // namespace vyr
