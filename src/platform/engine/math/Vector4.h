/*
 * Adds a fourth component to the vector family, with conversion to and from Vector3, indexing, dot
 * product, length and component arithmetic. Every operator treats w like the other components, so
 * with w = 1 for points and 0 for directions, point minus point yields a direction and point plus
 * direction stays a point.
 */
#pragma once
// Four-component vectors: homogeneous points and directions for the renderer, and matrix rows
// and columns.

#include "platform/engine/math/Vector3.h"

#include <cassert>

namespace vyr {

struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    // w = 1 for a point, 0 for a direction.
    static constexpr Vector4 fromXYZ(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
    // Drops w without dividing by it, so a projected point needs its perspective divide done
    // separately.
    constexpr Vector3 xyz() const { return {x, y, z}; }

    float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    static float dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Includes w, so a point's length differs from that of its xyz().
    float sqrMagnitude() const { return dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
};

inline Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vector4 operator-(Vector4 v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
// Scales w as well: a point with w = 1 times 2 ends with w = 2.
inline Vector4 operator*(Vector4 v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
inline Vector4 operator*(float s, Vector4 v) {
    return v * s;
}
inline Vector4 operator/(Vector4 v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
inline bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool operator!=(Vector4 a, Vector4 b) {
    return !(a == b);
}

} // namespace vyr
