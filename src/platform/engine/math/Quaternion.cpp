#include "platform/engine/math/Quaternion.h"

#include <cmath>

namespace vyr {

namespace {

// Rotation matrix columns to quaternion, choosing the largest pivot so no branch divides by a
// small number.
Quaternion fromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::normalize(q);
}

// Non-negative degrees below 360, with -0 folded to +0.
float wrapDegrees(double degrees) {
    return mathf::repeat(static_cast<float>(degrees), 360.0f) + 0.0f;
}

} // namespace

Quaternion Quaternion::euler(float x, float y, float z) {
    const float hx = x * mathf::Deg2Rad * 0.5f;
    const float hy = y * mathf::Deg2Rad * 0.5f;
    const float hz = z * mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    const float len = axis.magnitude();
    if (len < 1e-10f)
        return identity();
    const float half = degrees * mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero())
        return identity();
    const Vector3 r = Vector3::cross(up, f);
    const float rLen = r.magnitude();
    if (rLen <= 1e-6f * up.magnitude())
        return fromToRotation(Vector3::forward(), f);
    const Vector3 right = r / rLen;
    return fromBasis(right, Vector3::cross(f, right), f);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero())
        return identity();
    const float d = Vector3::dot(a, b);
    if (d < -0.999999f) {
        // Any perpendicular axis makes a half turn; the one nearest world up keeps a turned-around
        // character upright.
        Vector3 axis = Vector3::projectOnPlane(Vector3::up(), a);
        if (axis.sqrMagnitude() < 1e-6f)
            axis = Vector3::projectOnPlane(Vector3::right(), a);
        axis.normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::cross(a, b);
    return normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // atan2 of the relative rotation stays accurate for small angles, where acos of a dot
    // product near 1 loses most of its digits.
    const Quaternion r = inverse(normalize(a)) * normalize(b);
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * mathf::Rad2Deg;
}

Quaternion Quaternion::inverse(Quaternion q) {
    const float n = dot(q, q);
    if (n == 0.0f)
        return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalize(Quaternion q) {
    const float n = std::sqrt(dot(q, q));
    if (n < 1e-30f)
        return identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = normalize(a);
    b = normalize(b);
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by, and a straight blend is exact
        // enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return normalize(
        {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    return slerpUnclamped(a, b, mathf::clamp01(t));
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    const float sb = dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return normalize(
        {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float total = angle(from, to);
    if (total == 0.0f)
        return normalize(to);
    return slerpUnclamped(from, to, std::fmin(1.0f, maxDegreesDelta / total));
}

Vector3 Quaternion::eulerAngles() const {
    // Doubles keep the read-back stable near the poles, where float matrix entries lose digits.
    const Quaternion n = normalize(*this);
    const double qx = n.x, qy = n.y, qz = n.z, qw = n.w;
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    // R = Ry * Rx * Rz, so R12 = -sin(x) and (R02, R22) = cos(x) * (sin(y), cos(y)).
    const double cosX = std::sqrt(r02 * r02 + r22 * r22);
    const double ax = std::atan2(-r12, cosX);
    // At the poles yaw and roll turn about the same axis: put it all in yaw.
    const double ay = cosX < 1e-5 ? std::atan2(-r20, r00) : std::atan2(r02, r22);
    // Roll is solved from what remains after undoing yaw and pitch, so the three angles rebuild
    // the rotation even where the direct formula is ill-conditioned.
    const double sx = std::sin(ax), cx = std::cos(ax);
    const double sy = std::sin(ay), cy = std::cos(ay);
    const double rz00 = cy * r00 - sy * r20;
    const double rz10 = sy * sx * r00 + cx * r10 + cy * sx * r20;
    const double az = std::atan2(rz10, rz00);

    const double toDeg = 180.0 / 3.14159265358979323846;
    return {wrapDegrees(ax * toDeg), wrapDegrees(ay * toDeg), wrapDegrees(az * toDeg)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion n = normalize(*this);
    const float s = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    degrees = 2.0f * std::atan2(s, n.w) * mathf::Rad2Deg;
    axis = s < 1e-7f ? Vector3::right() : Vector3{n.x / s, n.y / s, n.z / s};
}

} // namespace vyr
