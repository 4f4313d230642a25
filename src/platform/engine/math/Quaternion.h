#pragma once
// Rotations of everything in the world. Euler angles (x, y, z) in degrees mean: roll z about Z,
// then pitch x about X, then yaw y about Y (q = qY * qX * qZ). Positive yaw turns forward
// towards right, positive pitch turns forward towards down.

#include "platform/engine/math/Vector3.h"

namespace vyr {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion euler(float x, float y, float z);
    static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // Rotation of degrees about axis (need not be unit length); identity for a zero axis.
    static Quaternion angleAxis(float degrees, Vector3 axis);
    // Maps (0, 0, 1) to forward keeping local up as close to up as possible. Identity for a
    // zero forward; when forward is parallel to up, the smallest turn from (0, 0, 1).
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Smallest rotation taking direction from to direction to; for opposite directions, a half
    // turn about the axis closest to world up. Identity when either is zero.
    static Quaternion fromToRotation(Vector3 from, Vector3 to);

    static float dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees of the rotation taking a to b, in [0, 180].
    static float angle(Quaternion a, Quaternion b);
    static Quaternion inverse(Quaternion q);
    // Identity for a zero quaternion.
    static Quaternion normalize(Quaternion q);
    // Both take the shorter way round; slerp clamps t to [0, 1].
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear blend along the shorter way, t clamped: cheaper than slerp for small
    // steps.
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    Quaternion normalized() const { return normalize(*this); }
    // Each angle in [0, 360); pitch is read back in [0, 90] or [270, 360).
    Vector3 eulerAngles() const;
    // Angle in degrees in [0, 360] and a unit axis ((1, 0, 0) for the identity).
    void toAngleAxis(float& degrees, Vector3& axis) const;
    void setLookRotation(Vector3 forward, Vector3 up = Vector3::up()) {
        *this = lookRotation(forward, up);
    }
    void setFromToRotation(Vector3 from, Vector3 to) { *this = fromToRotation(from, to); }
};

// Hamilton product: (a * b) applies b first, then a.
inline Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// q v q* for a unit q, in the expanded form that needs no quaternion temporaries.
inline Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::cross(u, v);
    return v + q.w * t + Vector3::cross(u, t);
}

inline bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
inline bool operator!=(Quaternion a, Quaternion b) {
    return !(a == b);
}

} // namespace vyr
