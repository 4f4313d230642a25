#pragma once
// Reading a joint's pose from its bodies' transforms alone (not from the solver), so the tests
// check the limits against what a player would see. The bodies must have been made unrotated:
// the joint's rest pose is then no turn at all.

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace vyr::test {

// How the joint's body has turned relative to the connected body (or the world), in the joint's
// frame: x the axis, y the secondary axis.
inline Quaternion jointTurn(const Joint& j) {
    const Vector3 x = j.axis.normalized();
    const Vector3 z = Vector3::cross(x, j.secondaryAxis).normalized();
    const Quaternion frame = Quaternion::lookRotation(z, Vector3::cross(z, x));
    const RigidBody* other = j.connectedBody.get();
    const Quaternion relative =
        (other ? Quaternion::inverse(other->transform().rotation()) : Quaternion::identity()) *
        j.transform().rotation();
    return Quaternion::inverse(frame) * relative * frame;
}

inline float degrees(float radians) {
    return radians * 180.0f / 3.14159265f;
}

// The signed turn about the axis (the twist part of a swing-twist split), degrees.
inline float twistDegrees(Quaternion q) {
    float a = 2 * std::atan2(q.x, q.w);
    if (a > 3.14159265f)
        a -= 2 * 3.14159265f;
    if (a < -3.14159265f)
        a += 2 * 3.14159265f;
    return degrees(a);
}

// How far the axis has swung from where it was, degrees.
inline float swingDegrees(Quaternion q) {
    const Vector3 x = q * Vector3::right();
    return degrees(std::acos(std::clamp(x.x, -1.0f, 1.0f)));
}

// The cone's edge in the direction the axis has swung: an ellipse with half-angle swing1 towards
// the secondary axis (y) and swing2 towards the third axis (z), degrees.
inline float coneEdgeDegrees(Quaternion q, float swing1, float swing2) {
    const Vector3 x = q * Vector3::right();
    const float phi = std::atan2(x.z, x.y);
    const float c = std::cos(phi) / swing1, s = std::sin(phi) / swing2;
    return 1.0f / std::sqrt(c * c + s * s);
}

// Distance between the joint's pivot as its body carries it and as the connected body (or the
// world) carries it, metres: how far the joint has come apart. `rest` is where the pivot was.
inline float pivotGap(const Joint& j, Vector3 restPivot, Vector3 restOwn, Vector3 restOther) {
    const Transform& own = j.transform();
    const Vector3 onOwn = own.position() + own.rotation() * (restPivot - restOwn);
    const RigidBody* other = j.connectedBody.get();
    const Vector3 onOther = other ? other->transform().position() +
                                        other->transform().rotation() * (restPivot - restOther)
                                  : restPivot;
    return Vector3::distance(onOwn, onOther);
}

} // namespace vyr::test
