#pragma once
// The tween service: moves, scales and turns objects and fades UI values over time with an
// ease, a delay and loops. All tweens advance in one place of the frame, after Update and before
// LateUpdate (the world's animation phase), so a tween started in Update first moves in that
// same frame and cameras following a tweened object see its latest pose. A tween ends with its
// target object: destroying the target cancels it silently.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

#include <functional>
#include <vector>

namespace vyr {

class Component;
class GameObject;
class World;

class Tweener : public EngineSystem {
public:
    // Registers itself as the world's tween service and frame system; the world must outlive
    // it.
    explicit Tweener(World& world);
    ~Tweener() override;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Ready-made transform tweens: from the current value (when the tween starts) to `to` over
    // `duration` seconds.
    TweenHandle move(GameObject& target, Vector3 to, float duration);
    TweenHandle moveLocal(GameObject& target, Vector3 to, float duration);
    TweenHandle moveLocalX(GameObject& target, float to, float duration);
    TweenHandle moveLocalY(GameObject& target, float to, float duration);
    TweenHandle moveLocalZ(GameObject& target, float to, float duration);
    TweenHandle scale(GameObject& target, Vector3 to, float duration);
    // Local Euler angles in degrees, each angle interpolated on its own (no shortest path).
    TweenHandle rotateLocal(GameObject& target, Vector3 eulerTo, float duration);

    // Any property with a getter and a setter, bound to the object or component whose
    // destruction ends it (an opacity, an anchored position, a colour).
    TweenHandle value(GameObject& target, std::function<float()> get,
                      std::function<void(float)> set, float to, float duration);
    TweenHandle value(Component& target, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration);
    TweenHandle value(Component& target, std::function<Vector3()> get,
                      std::function<void(Vector3)> set, Vector3 to, float duration);
    TweenHandle value(Component& target, std::function<Color()> get, std::function<void(Color)> set,
                      Color to, float duration);

    // Ends a tween now, with no callback. Stale and zero ids are ignored.
    void cancel(TweenId id);
    // Ends every tween of the object (and of its components), with no callbacks.
    void cancelAll(GameObject& target);
    bool isTweening(const GameObject& target) const;
    bool isTweening(TweenId id) const;
    size_t activeCount() const { return slots_.size() - free_.size(); }

    // Advances every tween: scaled seconds for game-time tweens, real seconds for the others.
    void update(float scaledDeltaTime, float realDeltaTime);

    int order() const override { return int(SystemOrder::Tweens); }
    void animate() override;

private:
    friend class TweenHandle;

    Tween* find(TweenId id);
    const Tween* find(TweenId id) const;
    TweenHandle create(GameObject& object, const Object& binding, TweenProperty property,
                       const TweenValue& to, float duration);
    void release(size_t index);
    void readCurrent(Tween& t, TweenValue& out) const;
    void apply(Tween& t, float eased) const;
    // Runs one tween's step; false when it ended (its slot is free again).
    void advance(size_t index, float scaledDeltaTime, float realDeltaTime);

    World& world_;
    std::vector<Tween> slots_;
    std::vector<uint32_t> free_; // indices of free slots, reused last-freed first
    uint64_t pass_ = 0;          // update passes so far
    bool updating_ = false;
};

} // namespace vyr
