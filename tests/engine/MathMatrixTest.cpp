#include "platform/engine/math/Matrix4x4.h"
#include "support/Near.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>

namespace vyr {
namespace {

using test::near;
using test::sameRotation;

// Goes row by row and reports only the first element that is out of tolerance.
testing::AssertionResult nearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(a(r, c) - b(r, c)) > tolerance)
                return testing::AssertionFailure() << fmt::format(
                           "element ({}, {}) is {}, expected {}", r, c, a(r, c), b(r, c));
    return testing::AssertionSuccess();
}

// Lets a matrix be written as it looks on paper, although its storage runs by column.
Matrix4x4 fromRows(const float (&rows)[4][4]) {
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r)
        m.setRow(r, {rows[r][0], rows[r][1], rows[r][2], rows[r][3]});
    return m;
}

TEST(Matrix4x4, StoresColumnMajor) {
    const Matrix4x4 t = Matrix4x4::translate({7, 8, 9});
    // An element sits at row + 4 * column, so the x offset in row 0, column 3 is m[12].
    EXPECT_EQ(t.m[12], 7);
    EXPECT_EQ(t.m[13], 8);
    EXPECT_EQ(t.m[14], 9);
    EXPECT_EQ(t(0, 3), 7);
    EXPECT_EQ(t.getColumn(3), (Vector4{7, 8, 9, 1}));
    EXPECT_EQ(t.getRow(0), (Vector4{1, 0, 0, 7}));

    Matrix4x4 m;
    m.setColumn(1, {1, 2, 3, 4});
    EXPECT_EQ(m.m[4], 1);
    EXPECT_EQ(m(3, 1), 4);
    EXPECT_EQ(m.transpose().getRow(1), (Vector4{1, 2, 3, 4}));
}

TEST(Matrix4x4, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 t = Matrix4x4::translate({10, 0, 0});
    const Matrix4x4 s = Matrix4x4::scale({2, 2, 2});
    // Scale first gives 1 * 2 + 10 = 12; translation first gives (1 + 10) * 2 = 22.
    EXPECT_TRUE(near((t * s).multiplyPoint3x4({1, 1, 1}), {12, 2, 2}));
    EXPECT_TRUE(near((s * t).multiplyPoint3x4({1, 1, 1}), {22, 2, 2}));
    EXPECT_EQ(Matrix4x4::identity() * t, t);
}

struct TrsCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

const TrsCase trsCases[] = {
    {.name = "identity", .position = {0, 0, 0}, .euler = {0, 0, 0}, .scale = {1, 1, 1}},
    {.name = "translated", .position = {5, -2, 8}, .euler = {0, 0, 0}, .scale = {1, 1, 1}},
    {.name = "yawed", .position = {1, 2, 3}, .euler = {0, 90, 0}, .scale = {1, 1, 1}},
    {.name = "everything", .position = {-4, 6, 1}, .euler = {30, -120, 45}, .scale = {2, 0.5f, 3}},
    {.name = "mirrored", .position = {0, 1, 0}, .euler = {10, 20, 30}, .scale = {-1, 2, 2}},
};

class Matrix4x4Trs : public testing::TestWithParam<TrsCase> {};

TEST_P(Matrix4x4Trs, AgreesWithTheQuaternionRotation) {
    const TrsCase& c = GetParam();
    const Quaternion q = Quaternion::euler(c.euler);
    const Matrix4x4 m = Matrix4x4::trs(c.position, q, c.scale);
    for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}, Vector3{1, -2, 3}}) {
        EXPECT_TRUE(near(m.multiplyPoint3x4(v), c.position + q * Vector3::scale(c.scale, v)));
        // multiplyPoint matches the 3x4 form here because these matrices leave w at 1.
        EXPECT_TRUE(near(m.multiplyPoint(v), m.multiplyPoint3x4(v)));
        // multiplyVector leaves the position out, as a direction has none.
        EXPECT_TRUE(near(m.multiplyVector(v), q * Vector3::scale(c.scale, v)));
        EXPECT_TRUE(near((m * Vector4::fromXYZ(v, 1)).xyz(), m.multiplyPoint3x4(v)));
    }
    EXPECT_TRUE(nearMatrix(Matrix4x4::translate(c.position) * Matrix4x4::rotate(q) *
                               Matrix4x4::scale(c.scale),
                           m, 1e-5f));
}

TEST_P(Matrix4x4Trs, InverseUndoesIt) {
    const TrsCase& c = GetParam();
    const Matrix4x4 m = Matrix4x4::trs(c.position, Quaternion::euler(c.euler), c.scale);
    EXPECT_TRUE(nearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-5f));
    EXPECT_TRUE(nearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-5f));
}

TEST_P(Matrix4x4Trs, RotationAndScaleCanBeReadBack) {
    const TrsCase& c = GetParam();
    const Quaternion q = Quaternion::euler(c.euler);
    const Matrix4x4 m = Matrix4x4::trs(c.position, q, c.scale);
    // For the mirrored row the sign must come back on x. A mirror on another axis plus a half turn
    // would build the same matrix, so the read-back has to settle on one axis.
    EXPECT_TRUE(near(m.lossyScale(), c.scale));
    EXPECT_TRUE(sameRotation(m.rotation(), q));
    EXPECT_TRUE(nearMatrix(Matrix4x4::trs(c.position, m.rotation(), m.lossyScale()), m, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Table, Matrix4x4Trs, testing::ValuesIn(trsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix4x4Inverse, HandlesGeneralMatrices) {
    const Matrix4x4 general = fromRows({{2, -1, 0, 3}, {1, 3, 2, -2}, {0, 1, 4, 1}, {1, 0, -1, 2}});
    // A projection's last row is not 0, 0, 0, 1, so an inverse that takes that row for granted
    // would fail here.
    const Matrix4x4 projection = Matrix4x4::perspective(60, 1.5f, 0.3f, 500);
    for (const Matrix4x4& m : {general, projection}) {
        EXPECT_TRUE(nearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(nearMatrix(m.inverse().inverse(), m, 1e-3f));
    }
    EXPECT_NEAR(general.determinant(), 42, 1e-4);
}

TEST(Matrix4x4Inverse, IsZeroForSingularMatrices) {
    // Flattening y makes the determinant 1 * 0 * 1 = 0; the inverse is then the default matrix
    // instead of a division by zero.
    const Matrix4x4 flat = Matrix4x4::scale({1, 0, 1});
    EXPECT_EQ(flat.determinant(), 0);
    EXPECT_EQ(flat.inverse(), Matrix4x4{});
}

TEST(Matrix4x4Perspective, MapsTheViewFrustumToOpenGlClipSpace) {
    const float fov = 60;
    const float aspect = 2;
    // The underscore keeps the name from hiding the near() comparison used below.
    const float near_ = 0.5f;
    const float far_ = 100;
    const Matrix4x4 p = Matrix4x4::perspective(fov, aspect, near_, far_);
    // Half the view's height at distance 1: tan(30 degrees), about 0.577. At d = 10 the top edge
    // is at 5.77 and, with aspect 2, the right edge at 11.5.
    const float halfHeight = std::tan(fov * 0.5f * mathf::Deg2Rad);

    EXPECT_TRUE(near(p.multiplyPoint({0, 0, near_}), {0, 0, -1}));
    EXPECT_TRUE(near(p.multiplyPoint({0, 0, far_}), {0, 0, 1}));
    const float d = 10;
    EXPECT_TRUE(
        near(p.multiplyPoint({0, halfHeight * d, d}), {0, 1, p.multiplyPoint({0, 0, d}).z}));
    EXPECT_NEAR(p.multiplyPoint({halfHeight * aspect * d, 0, d}).x, 1, 1e-5);
    // Things in front of the camera get a positive w; depth grows with distance.
    EXPECT_GT((p * Vector4{0, 0, 5, 1}).w, 0);
    EXPECT_LT((p * Vector4{0, 0, -5, 1}).w, 0);
    EXPECT_LT(p.multiplyPoint({0, 0, 5}).z, p.multiplyPoint({0, 0, 50}).z);
}

TEST(Matrix4x4Ortho, MapsTheBoxCornersToTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::ortho(-4, 6, -1, 3, 0.1f, 50);
    EXPECT_TRUE(near(o.multiplyPoint({-4, -1, 0.1f}), {-1, -1, -1}));
    EXPECT_TRUE(near(o.multiplyPoint({6, 3, 50}), {1, 1, 1}));
    // The middle of the box: (-4 + 6) / 2, (-1 + 3) / 2 and (0.1 + 50) / 2.
    EXPECT_TRUE(near(o.multiplyPoint({1, 1, 25.05f}), {0, 0, 0}));
}

TEST(Matrix4x4LookAt, PlacesTheEyeFacingTheTarget) {
    const Vector3 eye{0, 10, -10};
    const Vector3 target{0, 0, 0};
    // lookAt gives the placement of the eye in the world, so its local point (0, 0, dist) lands on
    // the target. The view matrix is the inverse of it.
    const Matrix4x4 place = Matrix4x4::lookAt(eye, target, Vector3::up());
    const float dist = Vector3::distance(eye, target);
    EXPECT_TRUE(near(place.multiplyPoint3x4({0, 0, dist}), target));
    EXPECT_TRUE(near(place.multiplyVector(Vector3::right()), Vector3::right()));

    const Matrix4x4 view = place.inverse();
    EXPECT_TRUE(near(view.multiplyPoint3x4(target), {0, 0, dist}));
    EXPECT_TRUE(near(view.multiplyPoint3x4(eye), {0, 0, 0}));
    // Up in the world is still up-ish on screen once projected.
    const Matrix4x4 clip = Matrix4x4::perspective(60, 1, 0.1f, 100) * view;
    EXPECT_GT(clip.multiplyPoint({0, 1, 0}).y, 0);
    EXPECT_GT(clip.multiplyPoint({1, 0, 0}).x, 0);
}

} // namespace
} // namespace vyr
