#pragma once
// What a tween call returns: a small value that configures the tween it names, fluently:
//   tweener.move(obj, to, 0.5f).setEase(Ease::OutQuad).setDelay(0.2f).setOnComplete(fn);
// Once the tween has finished or been cancelled every call is a harmless no-op.

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <functional>

namespace vyr {

class Tweener;

class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweener* owner, TweenId id)
        : owner_(owner)
        , id_(id) {}

    TweenId id() const { return id_; }
    // Still running (waiting for its delay included).
    bool running() const;
    void cancel();

    TweenHandle& setEase(Ease ease);
    // Seconds before the tween starts; its start value is read when the delay is over.
    TweenHandle& setDelay(float seconds);
    // An explicit start instead of the property's value when the tween starts.
    TweenHandle& setFrom(float value);
    TweenHandle& setFrom(Vector3 value);
    TweenHandle& setFrom(Color value);
    // Plays `plays` times in all, each from the start again; 0 or less loops forever.
    TweenHandle& setRepeat(int plays);
    // There and back `cycles` times, ending at the start; 0 or less loops forever.
    TweenHandle& setLoopPingPong(int cycles = -1);
    TweenHandle& setLoopOnce();
    // Real time instead of game time: the tween runs through the pause (time scale 0).
    TweenHandle& setIgnoreTimeScale(bool ignore = true);
    // When the delay is over, before the first value is applied.
    TweenHandle& setOnStart(std::function<void()> fn);
    // After the last value is applied; never for a tween that loops forever, nor for one that
    // is cancelled or whose target is destroyed. A tween started here chains after this one.
    TweenHandle& setOnComplete(std::function<void()> fn);

private:
    Tween* tween() const;
    Tweener* owner_ = nullptr;
    TweenId id_ = 0;
};

} // namespace vyr
