#pragma once
// Bullet's convex ray casts miss by tens of centimetres far from the centre of a long box (a
// runway, a road), and its GJK caster misses such a box altogether: a ray's hit on a box is
// recomputed exactly before anything reads it.

#include <btBulletCollisionCommon.h>

namespace vyr {

// Replaces the hit fraction and normal (then in world space) of a ray from `from` to `to` that hit
// a box shape with the exact entry point. Rays starting inside the box keep Bullet's answer.
void refineBoxHit(btCollisionWorld::LocalRayResult& hit, bool& normalInWorld, const btVector3& from,
                  const btVector3& to);

} // namespace vyr
