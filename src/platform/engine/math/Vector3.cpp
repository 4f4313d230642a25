/*
 * Implements the Vector3 operations that are too long for the header: spring smoothing, arc
 * interpolation, limited turning and building perpendicular axes. slerp and rotateTowards share
 * one path: split each vector into length and unit direction, measure the angle, turn the
 * direction with turnTowards, then scale by a separately computed length. No state is kept here;
 * smoothDamp carries its velocity through the caller's reference.
 */
#include "platform/engine/math/Vector3.h"

#include <cmath>

namespace vyr {

namespace {

// A unit vector perpendicular to the unit vector v, built from the world axis v is least aligned
// with.
Vector3 anyPerpendicular(Vector3 v) {
    // Whichever axis is chosen, the cross product of unit inputs is at least 0.6 long, so it
    // normalises cleanly.
    const Vector3 axis = std::fabs(v.x) < 0.8f ? Vector3::right() : Vector3::up();
    return Vector3::cross(v, axis).normalized();
}

// Turns the unit vector from by radians towards the unit vector to (away when radians < 0).
Vector3 turnTowards(Vector3 from, Vector3 to, float radians) {
    Vector3 axis = Vector3::cross(from, to);
    // Parallel or opposite vectors define no plane of rotation, so any perpendicular axis serves.
    if (axis.sqrMagnitude() < 1e-12f)
        axis = anyPerpendicular(from);
    else
        axis.normalize();
    // Rodrigues' rotation formula; its third term drops out because axis is perpendicular to from.
    return from * std::cos(radians) + Vector3::cross(axis, from) * std::sin(radians);
}

float unsignedRadians(Vector3 unitA, Vector3 unitB) {
    return std::acos(mathf::clamp(Vector3::dot(unitA, unitB), -1.0f, 1.0f));
}

} // namespace

Vector3 Vector3::smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f)
        return current;
    smoothTime = std::fmax(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // target is overwritten below by the speed-limited one, so the real goal is saved for the
    // overshoot test.
    const Vector3 goal = target;
    const Vector3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 out = target + (change + temp) * decay;
    // Positive when out lies beyond goal as seen from current; velocity is cleared too, so the
    // next step does not carry on past it.
    if (dot(goal - current, out - goal) > 0.0f) {
        out = goal;
        velocity = zero();
    }
    return out;
}

Vector3 Vector3::slerp(Vector3 a, Vector3 b, float t) {
    t = mathf::clamp01(t);
    const float lenA = a.magnitude();
    const float lenB = b.magnitude();
    // A vector this short has no usable direction, so the blend is a straight line.
    if (lenA < 1e-5f || lenB < 1e-5f)
        return lerpUnclamped(a, b, t);
    const Vector3 dirA = a / lenA;
    const Vector3 dirB = b / lenB;
    const float theta = unsignedRadians(dirA, dirB);
    const float len = mathf::lerpUnclamped(lenA, lenB, t);
    return turnTowards(dirA, dirB, theta * t) * len;
}

Vector3 Vector3::rotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lenC = current.magnitude();
    const float lenT = target.magnitude();
    if (lenC < 1e-5f || lenT < 1e-5f)
        return moveTowards(current, target, maxMagnitudeDelta);
    const Vector3 dirC = current / lenC;
    const Vector3 dirT = target / lenT;
    const float theta = unsignedRadians(dirC, dirT);
    const float len = mathf::moveTowards(lenC, lenT, maxMagnitudeDelta);
    return turnTowards(dirC, dirT, std::fmin(theta, maxRadiansDelta)) * len;
}

void Vector3::orthoNormalize(Vector3& normal, Vector3& tangent) {
    normal.normalize();
    if (normal == zero())
        normal = right();
    // normal must already be unit or replaced. normalized() returns an exact zero for a tangent
    // parallel to normal, which the test below relies on.
    tangent = projectOnPlane(tangent, normal).normalized();
    if (tangent == zero())
        tangent = anyPerpendicular(normal);
}

void Vector3::orthoNormalize(Vector3& normal, Vector3& tangent, Vector3& binormal) {
    orthoNormalize(normal, tangent);
    binormal = projectOnPlane(projectOnPlane(binormal, normal), tangent).normalized();
    if (binormal == zero())
        binormal = cross(normal, tangent);
}

} // namespace vyr
