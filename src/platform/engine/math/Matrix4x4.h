#pragma once
// 4x4 transforms: object-to-world placement (trs), camera projections and the general inverse.
// Storage is column-major, element (row r, column c) at m[c * 4 + r], so m can be handed to
// OpenGL as is; vectors are columns and (a * b) applies b first.
//
// For the renderer: the view matrix is the inverse of the camera's placement, e.g.
// lookAt(eye, target, up).inverse() or trs(pos, rot, one).inverse(). View space keeps the world
// convention (x right, y up, looking along +z), and perspective()/ortho() map it straight to
// OpenGL clip space (near plane at NDC z = -1, far at +1, depth increasing away from the camera),
// so clip = projection * view * model needs no axis flip and glDepthFunc(GL_LESS) with the
// default depth range works. No reflection is involved, so triangle winding as seen by the
// camera is the winding on screen.

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/math/Vector4.h"

#include <cassert>

namespace vyr {

struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }

    Vector4 getColumn(int col) const;
    Vector4 getRow(int row) const;
    void setColumn(int col, Vector4 v);
    void setRow(int row, Vector4 v);

    // Scale first, then rotate, then translate.
    static Matrix4x4 trs(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 translate(Vector3 offset);
    static Matrix4x4 rotate(Quaternion rotation);
    static Matrix4x4 scale(Vector3 factors);
    // Placement of something at from facing to (the camera-to-world matrix for a camera); its
    // inverse is the view matrix.
    static Matrix4x4 lookAt(Vector3 from, Vector3 to, Vector3 up);
    // Vertical field of view in degrees; near and far are positive distances along +z.
    static Matrix4x4 perspective(float fovDegrees, float aspect, float near, float far);
    static Matrix4x4 ortho(float left, float right, float bottom, float top, float near, float far);

    float determinant() const;
    // The all-zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    // Full transform with the divide by w, for projected points.
    Vector3 multiplyPoint(Vector3 p) const;
    // Affine transform ignoring the bottom row: faster for placements.
    Vector3 multiplyPoint3x4(Vector3 p) const;
    // Rotation and scale only, for directions.
    Vector3 multiplyVector(Vector3 v) const;

    // Rotation of the upper 3x3 with scale removed; meaningful for trs-style matrices.
    Quaternion rotation() const;
    // Column lengths, with x negated when the matrix mirrors; shear is lost.
    Vector3 lossyScale() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

} // namespace vyr
