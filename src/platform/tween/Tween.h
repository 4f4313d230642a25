#pragma once
// One running tween as the Tweener keeps it in its pool: what it drives, between which values,
// over how long, how it loops and whom it tells. Slots are reused, so a steady stream of UI
// tweens costs no allocation once the pool has grown.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

#include <array>
#include <cstdint>
#include <functional>

namespace vyr {

// Identifies a tween for its lifetime; 0 is never a tween. A finished or cancelled tween's id
// goes stale, so a late cancel is harmless.
using TweenId = uint64_t;

enum class TweenProperty {
    Position,      // world position
    LocalPosition, // position in the parent's space
    LocalScale,
    LocalEuler, // local rotation as Euler angles in degrees, interpolated angle by angle
    LocalX,     // one coordinate of the local position
    LocalY,
    LocalZ,
    Value, // a getter/setter pair of 1, 3 or 4 floats (a float, a Vector3, a Color)
};

enum class TweenLoop { Once, Restart, PingPong };

// Up to four channels: a float uses x, a Vector3 x..z, a Color r, g, b, a.
using TweenValue = std::array<float, 4>;

struct Tween {
    uint32_t generation = 1; // bumped when the slot is freed, so old ids go stale
    bool active = false;
    bool started = false;  // the delay has passed and the start value is taken
    uint64_t bornPass = 0; // the update pass that created it: it waits for the next one
    TweenProperty property = TweenProperty::Position;
    Ref<GameObject> object; // the object whose tweens cancelAll and isTweening see
    Handle binding;         // the object or component whose destruction cancels the tween
    TweenValue from{};
    TweenValue to{};
    bool fromSet = false; // the start was given; otherwise read when the delay has passed
    float duration = 0;   // seconds of one leg (one way)
    float delay = 0;      // seconds left before it starts
    float elapsed = 0;    // seconds into the current leg
    int legsLeft = 1;     // legs still to play, the current one included; -1 forever
    bool forward = true;  // the current leg runs from start to end
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::Once;
    bool ignoreTimeScale = false;                 // runs on real time, through the pause
    std::function<void(TweenValue&)> read;        // Value tweens: the current value
    std::function<void(const TweenValue&)> write; // Value tweens: apply a value
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

} // namespace vyr
