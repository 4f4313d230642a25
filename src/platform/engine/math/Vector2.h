/*
 * Provides a two-float value type with component arithmetic, length, interpolation and angle
 * helpers, all inline and with no shared state. Most operations take vectors by value and return a
 * new one; normalize, the compound assignments and the writable index operator change the object
 * in place. Length-based helpers build on sqrMagnitude, and moveTowards and clampMagnitude compare
 * squared lengths first, taking a square root only when they need a scale factor.
 */
#pragma once
// 2D vectors for screen and UI positions, map coordinates and stick input. Angles are in degrees;
// positive signed angles turn counter-clockwise (x right, y up).

#include "platform/engine/math/Mathf.h"

#include <cassert>
#include <cmath>

namespace vyr {

// Must stay an aggregate: the code here builds vectors with brace lists such as {x, y}, and the
// constexpr factories rely on that too.
struct Vector2 {
    float x = 0;
    float y = 0;

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    // Returns a reference into this object, so v[1] = 2 writes y. The reference must not outlive
    // the vector.
    float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors shorter than 1e-5 normalise to zero rather than to noise.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void normalize() { *this = normalized(); }

    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) {
        return Vector2{a.x - b.x, a.y - b.y}.magnitude();
    }
    // t outside [0, 1] extrapolates: from x = 2 to x = 6 with t = 1.5 gives 8.
    static Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 lerp(Vector2 a, Vector2 b, float t) {
        return lerpUnclamped(a, b, mathf::clamp01(t));
    }
    // From (0, 0) to (3, 4) with a step of 2, sq is 25 and s is 0.4, giving (1.2, 1.6). A negative
    // step moves away from target.
    static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d{target.x - current.x, target.y - current.y};
        const float sq = d.sqrMagnitude();
        // The zero test also keeps the division below from seeing a zero length; returning target
        // itself makes arrival exact.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float s = maxDistanceDelta / std::sqrt(sq);
        return {current.x + d.x * s, current.y + d.y * s};
    }
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
    static float angle(Vector2 from, Vector2 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f)
            return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos would return
        // NaN, hence the clamp.
        return std::acos(mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * mathf::Rad2Deg;
    }
    // Positive when to is counter-clockwise from from.
    static float signedAngle(Vector2 from, Vector2 to) {
        // Opposite vectors give a cross product of zero, which counts as positive, so the result
        // is 180 and not -180.
        const float cross = from.x * to.y - from.y * to.x;
        return angle(from, to) * (cross < 0.0f ? -1.0f : 1.0f);
    }
    static Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 min(Vector2 a, Vector2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vector2 max(Vector2 a, Vector2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
    static Vector2 clampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.sqrMagnitude();
        // The zero vector always leaves here, so the division below has a non-zero length. (3, 4)
        // limited to 2.5 is scaled by 0.5 to (1.5, 2).
        if (sq <= maxLength * maxLength)
            return v;
        const float s = maxLength / std::sqrt(sq);
        return {v.x * s, v.y * s};
    }
    // The vector turned 90 degrees counter-clockwise.
    static Vector2 perpendicular(Vector2 v) { return {-v.y, v.x}; }
};

inline Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vector2 operator-(Vector2 v) {
    return {-v.x, -v.y};
}
inline Vector2 operator*(Vector2 v, float s) {
    return {v.x * s, v.y * s};
}
inline Vector2 operator*(float s, Vector2 v) {
    return {v.x * s, v.y * s};
}
inline Vector2 operator/(Vector2 v, float s) {
    return {v.x / s, v.y / s};
}
// Exact comparison with no tolerance; a vector holding NaN is unequal even to itself.
inline bool operator==(Vector2 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(Vector2 a, Vector2 b) {
    return !(a == b);
}

} // namespace vyr
