#pragma once
// Implemented by game components that react to being shot. A projectile that strikes a collider
// calls, on every receiver of the collider's object, the reaction its tag names: "EnemyBase"
// destroys the base, "Human" hurts the pedestrian by the shot's damage along its flight.

#include "platform/engine/math/Vector3.h"

namespace vyr {

class ProjectileHitReceiver {
public:
    virtual ~ProjectileHitReceiver() = default;
    // A collider tagged "EnemyBase" was hit.
    virtual void destroyEnemyBase() {}
    // A collider tagged "Human" was hit with `dmg` points, the shot flying along `dir` (unit).
    virtual void OnBulletEffect(int /*dmg*/, Vector3 /*dir*/) {}
};

} // namespace vyr
