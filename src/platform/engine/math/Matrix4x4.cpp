/*
 * Builds placement and projection matrices, inverts them, splits them back into rotation and
 * scale, and applies them to points and directions. The placement builders all end in trs, which
 * writes whole columns, while the projections set single elements by row and column. Inverse and
 * determinant share one set of 2x2 minors, so both work from the same determinant value. The
 * rotation and lossyScale methods are meant to be read as a pair, since a mirrored matrix keeps
 * its sign in the scale.
 */
#include "platform/engine/math/Matrix4x4.h"

#include <cmath>

namespace vyr {

Vector4 Matrix4x4::getColumn(int col) const {
    assert(col >= 0 && col < 4);
    return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
}

// A row is spread through the column-major array, so its elements lie four apart, whereas a column
// is four neighbours.
Vector4 Matrix4x4::getRow(int row) const {
    assert(row >= 0 && row < 4);
    return {m[row], m[4 + row], m[8 + row], m[12 + row]};
}

void Matrix4x4::setColumn(int col, Vector4 v) {
    assert(col >= 0 && col < 4);
    m[col * 4] = v.x;
    m[col * 4 + 1] = v.y;
    m[col * 4 + 2] = v.z;
    m[col * 4 + 3] = v.w;
}

void Matrix4x4::setRow(int row, Vector4 v) {
    assert(row >= 0 && row < 4);
    m[row] = v.x;
    m[4 + row] = v.y;
    m[8 + row] = v.z;
    m[12 + row] = v.w;
}

// Each of the first three columns is a rotated axis times its own scale factor, which is what
// makes scale act before rotation. A quarter turn of yaw has y = w = 0.7071, so yy = wy = 0.5 and
// column 2 becomes (1, 0, 0): forward now points right.
Matrix4x4 Matrix4x4::trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The formulas below hold for unit quaternions only; another length would leak into the axes
    // as extra scale. A zero quaternion normalizes to identity.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.setColumn(0, Vector4{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy), 0} * scale.x);
    r.setColumn(1, Vector4{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx), 0} * scale.y);
    r.setColumn(2, Vector4{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy), 0} * scale.z);
    r.setColumn(3, Vector4{position.x, position.y, position.z, 1});
    return r;
}

Matrix4x4 Matrix4x4::translate(Vector3 offset) {
    return trs(offset, Quaternion::identity(), Vector3::one());
}

Matrix4x4 Matrix4x4::rotate(Quaternion rotation) {
    return trs(Vector3::zero(), rotation, Vector3::one());
}

Matrix4x4 Matrix4x4::scale(Vector3 factors) {
    return trs(Vector3::zero(), Quaternion::identity(), factors);
}

// When from equals to, the forward direction is zero and lookRotation gives identity, leaving a
// plain translation.
Matrix4x4 Matrix4x4::lookAt(Vector3 from, Vector3 to, Vector3 up) {
    return trs(from, Quaternion::lookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::perspective(float fovDegrees, float aspect, float near, float far) {
    assert(fovDegrees > 0.0f && fovDegrees < 180.0f);
    assert(aspect > 0.0f && near > 0.0f && far > near);
    const float f = 1.0f / std::tan(fovDegrees * mathf::Deg2Rad * 0.5f);
    Matrix4x4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // These two terms put depth in [-1, 1] after the divide by w. With near 1 and far 3 they are 2
    // and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
    r(2, 2) = (far + near) / (far - near);
    r(2, 3) = -2.0f * far * near / (far - near);
    // Copies view z into w, so the later divide shrinks distant points; r(3, 3) must stay 0 for
    // this.
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float near,
                           float far) {
    assert(right != left && top != bottom && far != near);
    // Starting from identity keeps w at 1, so no perspective divide takes effect. Each axis is
    // scaled and then shifted: left 0 and right 10 give 0.2 and -1, taking 0 to -1 and 10 to 1.
    Matrix4x4 r = identity();
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    return r;
}

namespace {

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and the inverse.
struct Minors {
    // Both arrays list the column pairs in the order 01, 02, 03, 12, 13, 23; s takes rows 0 and 1,
    // c takes rows 2 and 3. The inverse relies on this order.
    float s[6];
    float c[6];
};

Minors minors(const Matrix4x4& a) {
    Minors n;
    n.s[0] = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s[1] = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s[2] = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s[3] = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s[4] = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s[5] = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c[5] = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c[4] = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c[3] = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c[2] = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c[1] = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c[0] = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return n;
}

// Laplace expansion along the top two rows: s[i] meets c[5 - i], the minor of the two columns it
// leaves out.
float determinantOf(const Minors& n) {
    return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
           n.s[5] * n.c[0];
}

// Covers the upper-left 3x3 only; lossyScale uses its sign to detect mirroring.
float determinant3x3(const Matrix4x4& a) {
    return a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) -
           a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
           a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
}

} // namespace

float Matrix4x4::determinant() const {
    return determinantOf(minors(*this));
}

// Adjugate divided by the determinant. For a diagonal of (2, 2, 2, 1), s[0] is 4, c[5] is 2 and
// the determinant 8, so b(0, 0) = 2 * 2 / 8 = 0.5.
Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& a = *this;
    const Minors n = minors(a);
    const float det = determinantOf(n);
    // Only an exact zero counts as singular, so a nearly singular matrix still yields very large
    // entries. An overflowed or NaN determinant also returns the zero matrix.
    if (det == 0.0f || !std::isfinite(det))
        return Matrix4x4{};
    const float k = 1.0f / det;
    const float* s = n.s;
    const float* c = n.c;
    Matrix4x4 b;
    b(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k;
    b(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k;
    b(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k;
    b(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k;
    b(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k;
    b(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k;
    b(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k;
    b(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k;
    b(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k;
    b(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k;
    b(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k;
    b(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k;
    b(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k;
    b(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k;
    b(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k;
    b(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k;
    return b;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r(row, col) = (*this)(col, row);
    return r;
}

// After a perspective matrix w holds the view depth, so the divide yields normalized device
// coordinates. For a placement w is 1 and the result matches multiplyPoint3x4.
Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
    const Vector4 h = *this * Vector4::fromXYZ(p, 1.0f);
    return h.xyz() / h.w;
}

Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out column 3, so translation has no effect. The length still changes with scale.
Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Quaternion Matrix4x4::rotation() const {
    // Rebuilding from the forward and up columns also absorbs scale and slight skew.
    const Vector3 up = getColumn(1).xyz();
    // The right column is not consulted: lookRotation derives it from the other two, so the result
    // is a proper rotation even for a mirrored matrix.
    const Vector3 forward = getColumn(2).xyz();
    return Quaternion::lookRotation(forward, up);
}

// Lengths lose their signs, so one mirror is reported on x whichever axis had it: a trs scale of
// (2, -3, 4) reads back as (-2, 3, 4), and rotation() supplies the matching half turn. Two
// negative factors cancel and read back as positive.
Vector3 Matrix4x4::lossyScale() const {
    const float sx = getColumn(0).xyz().magnitude();
    return {determinant3x3(*this) < 0.0f ? -sx : sx, getColumn(1).xyz().magnitude(),
            getColumn(2).xyz().magnitude()};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Results go into a separate matrix, so assigning the product back to a or b is fine.
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a(row, k) * b(k, col);
            r(row, col) = sum;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return a.getColumn(0) * v.x + a.getColumn(1) * v.y + a.getColumn(2) * v.z +
           a.getColumn(3) * v.w;
}

// Exact comparison without tolerance: matrices that differ by rounding are unequal, 0 equals -0,
// and a NaN element makes a matrix unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i])
            return false;
    return true;
}

} // namespace vyr
