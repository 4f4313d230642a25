#pragma once
// Conversions between the engine's types and Box2D's. A 2D object lives in the x/y plane and
// turns about z only, so its angle is read from and written to the z part of its rotation.

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"

#include <box2d/b2_math.h>

#include <cmath>

namespace vyr::physics2d {

inline b2Vec2 toB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
// Radians about z of a rotation that turns about z only.
inline float zRadians(Quaternion q) {
    return 2.0f * std::atan2(q.z, q.w);
}
inline Quaternion fromZRadians(float radians) {
    return {0, 0, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
}

} // namespace vyr::physics2d
