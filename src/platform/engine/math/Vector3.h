#pragma once
// 3D vectors for positions, directions and velocities in the world: x right, y up, z forward (a
// left-handed frame), in metres. Angles are in degrees except where a name says radians.

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector2.h"

#include <cassert>
#include <cmath>

namespace vyr {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    static constexpr Vector3 fromXY(Vector2 v, float z = 0) { return {v.x, v.y, z}; }
    constexpr Vector2 xy() const { return {x, y}; }

    float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors shorter than 1e-5 normalise to zero rather than to noise.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void normalize() { *this = normalized(); }

    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // cross(right, up) == forward.
    static Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.magnitude();
    }
    static Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 lerp(Vector3 a, Vector3 b, float t) {
        return lerpUnclamped(a, b, mathf::clamp01(t));
    }
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
        const float sq = d.sqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float s = maxDistanceDelta / std::sqrt(sq);
        return {current.x + d.x * s, current.y + d.y * s, current.z + d.z * s};
    }
    // Zero when onNormal is (near) zero.
    static Vector3 project(Vector3 v, Vector3 onNormal) {
        const float sq = dot(onNormal, onNormal);
        if (sq < 1e-15f)
            return zero();
        const float s = dot(v, onNormal) / sq;
        return {onNormal.x * s, onNormal.y * s, onNormal.z * s};
    }
    static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) {
        const Vector3 p = project(v, planeNormal);
        return {v.x - p.x, v.y - p.y, v.z - p.z};
    }
    // Mirrors direction off the plane with the given unit normal.
    static Vector3 reflect(Vector3 direction, Vector3 normal) {
        const float s = -2.0f * dot(normal, direction);
        return {direction.x + normal.x * s, direction.y + normal.y * s, direction.z + normal.z * s};
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
    static float angle(Vector3 from, Vector3 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f)
            return 0.0f;
        return std::acos(mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * mathf::Rad2Deg;
    }
    // Positive for a turn that follows the rotation convention about axis:
    // signedAngle(forward, right, up) == 90.
    static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        const float s = dot(axis, cross(from, to));
        return angle(from, to) * (s < 0.0f ? -1.0f : 1.0f);
    }
    static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 min(Vector3 a, Vector3 b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 max(Vector3 a, Vector3 b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    static Vector3 clampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        if (sq <= maxLength * maxLength)
            return v;
        const float s = maxLength / std::sqrt(sq);
        return {v.x * s, v.y * s, v.z * s};
    }

    // Critically damped spring towards target that never passes it; velocity is the caller's
    // state between frames; maxSpeed limits how far the target may lead.
    static Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Interpolates direction along the arc and length linearly, t clamped to [0, 1].
    static Vector3 slerp(Vector3 a, Vector3 b, float t);
    // Turns current towards target by at most maxRadiansDelta (radians, as the name says) and
    // changes its length by at most maxMagnitudeDelta.
    static Vector3 rotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // Normalises normal and makes tangent a unit vector perpendicular to it (binormal too, in
    // the three-vector form); a degenerate tangent is replaced by some perpendicular.
    static void orthoNormalize(Vector3& normal, Vector3& tangent);
    static void orthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal);
};

inline Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(Vector3 v) {
    return {-v.x, -v.y, -v.z};
}
inline Vector3 operator*(Vector3 v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline Vector3 operator*(float s, Vector3 v) {
    return {v.x * s, v.y * s, v.z * s};
}
inline Vector3 operator/(Vector3 v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}
inline bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool operator!=(Vector3 a, Vector3 b) {
    return !(a == b);
}

} // namespace vyr
