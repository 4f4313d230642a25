/*
 * Checks the 2D Rect and the 3D Bounds on small boxes whose edges can be worked out by hand. Plain
 * tests cover construction, growth and conversion, while two tables feed one parameterized test
 * each, for point containment and for ray hits. The edge rules of the two types differ: Rect
 * leaves out its maximum edges, Bounds counts its faces as inside. The tests share no mutable
 * state, so they can run in any order.
 */
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Rect.h"

#include <gtest/gtest.h>

namespace vyr {
namespace {

TEST(Rect, ReportsEdgesCentreAndSize) {
    const Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.xMin(), 1);
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMin(), 2);
    EXPECT_EQ(r.yMax(), 8);
    EXPECT_EQ(r.center(), (Vector2{3, 5}));
    EXPECT_EQ(r.size(), (Vector2{4, 6}));
    EXPECT_EQ(r.position(), (Vector2{1, 2}));
    EXPECT_EQ(Rect::minMaxRect(1, 2, 5, 8), r);
}

struct ContainsCase {
    const char* name;
    Vector2 point;
    bool inside;
};

const ContainsCase containsCases[] = {
    {.name = "centre", .point = {2, 2}, .inside = true},
    {.name = "minCorner", .point = {0, 0}, .inside = true},
    {.name = "maxXEdge", .point = {4, 2}, .inside = false},
    {.name = "maxYEdge", .point = {2, 4}, .inside = false},
    {.name = "left", .point = {-0.01f, 2}, .inside = false},
};

class RectContains : public testing::TestWithParam<ContainsCase> {};

TEST_P(RectContains, IncludesMinEdgesOnly) {
    const ContainsCase& c = GetParam();
    // The interval is half-open: x = 0 is inside and x = 4 is outside, so of two rects side by
    // side just one holds a point on their common edge.
    EXPECT_EQ((Rect{0, 0, 4, 4}.contains(c.point)), c.inside);
    // A rect given with negative size covers the same area.
    EXPECT_EQ((Rect{4, 4, -4, -4}.contains(c.point)), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Table, RectContains, testing::ValuesIn(containsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rect, OverlapsOnlyWhenAreasShareSpace) {
    const Rect a{0, 0, 4, 4};
    EXPECT_TRUE(a.overlaps({3, 3, 4, 4}));
    EXPECT_TRUE(a.overlaps({1, 1, 1, 1}));
    // Touching is not overlapping: a ends at x = 4 exactly where this rect starts, leaving a
    // shared area of zero.
    EXPECT_FALSE(a.overlaps({4, 0, 4, 4}));
    EXPECT_FALSE(a.overlaps({0, 5, 4, 4}));
}

TEST(Rect, ConvertsBetweenPointsAndNormalisedCoordinates) {
    const Rect r{10, 20, 100, 50};
    // 10 + 0.5 * 100 = 60 and 20 + 0.2 * 50 = 30.
    EXPECT_EQ(Rect::normalizedToPoint(r, {0.5f, 0.2f}), (Vector2{60, 30}));
    EXPECT_EQ(Rect::pointToNormalized(r, {60, 30}), (Vector2{0.5f, 0.2f}));
    // Both directions clamp to the rect. Here 2 becomes 1 and -1 becomes 0, giving the corner
    // (110, 20).
    EXPECT_EQ(Rect::normalizedToPoint(r, {2, -1}), (Vector2{110, 20}));
    EXPECT_EQ(Rect::pointToNormalized(r, {0, 1000}), (Vector2{0, 1}));
}

TEST(Bounds, IsBuiltFromCentreAndFullSize) {
    const Bounds b({1, 2, 3}, {2, 4, 6});
    // The constructor takes the full size but extents holds half of it, so centre 1 and size 2
    // span 0 to 2 on x.
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.size(), (Vector3{2, 4, 6}));
    EXPECT_EQ(b.min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(b.max(), (Vector3{2, 4, 6}));
}

TEST(Bounds, GrowsToEncloseAndExpands) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    // Growing keeps the opposite face in place: x now spans -1 to 3, which moves the centre to 1.
    b.encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), (Vector3{-1, -1, -1}));
    EXPECT_EQ(b.max(), (Vector3{3, 1, 1}));
    b.encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_EQ(b.max(), (Vector3{3, 5.5f, 1}));
    // The amount is added to the full size, so each face moves out by half of it, here from -1 to
    // -2.
    b.expand(2);
    EXPECT_EQ(b.min(), (Vector3{-2, -2, -2}));

    Bounds c;
    c.setMinMax({1, 1, 1}, {3, 5, 7});
    EXPECT_EQ(c.center, (Vector3{2, 3, 4}));
    EXPECT_EQ(c.extents, (Vector3{1, 2, 3}));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.contains({1, 1, 1}));
    EXPECT_TRUE(b.contains({0, 0, 0}));
    EXPECT_FALSE(b.contains({1.01f, 0, 0}));
    // The second box spans 1 to 3 on x and shares just the face at x = 1, which counts as a hit.
    EXPECT_TRUE(b.intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(b.intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));
}

TEST(Bounds, FindsTheClosestPointAndDistance) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.closestPoint({5, 0.5f, -3}), (Vector3{1, 0.5f, -1}));
    EXPECT_EQ(b.closestPoint({0.2f, 0.3f, 0.4f}), (Vector3{0.2f, 0.3f, 0.4f}));
    // The closest point is (1, 1, 0), so the squared distance is 3 * 3 + 4 * 4 = 25.
    EXPECT_EQ(b.sqrDistance({4, 5, 0}), 25);
    EXPECT_EQ(b.sqrDistance({0.5f, 0, 0}), 0);
}

struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    bool hit;
    // Stays 0 for the misses, where the test does not read it.
    float distance = 0;
};

// Distances are lengths, not multiples of the direction: from z = -5 the face at z = -1 is 4 away
// even with a direction of length 10. The diagonal ray enters at (-1, -1, 0), which is 2 * sqrt(2)
// away.
const RayCase rayCases[] = {
    {.name = "headOn", .origin = {0, 0, -5}, .direction = {0, 0, 1}, .hit = true, .distance = 4},
    {.name = "unnormalisedDirection",
     .origin = {0, 0, -5},
     .direction = {0, 0, 10},
     .hit = true,
     .distance = 4},
    {.name = "fromInside",
     .origin = {0.5f, 0, 0},
     .direction = {1, 0, 0},
     .hit = true,
     .distance = 0},
    {.name = "diagonal",
     .origin = {-3, -3, 0},
     .direction = {1, 1, 0},
     .hit = true,
     .distance = 2.8284271f},
    {.name = "pointingAway", .origin = {0, 0, -5}, .direction = {0, 0, -1}, .hit = false},
    {.name = "passingBeside", .origin = {0, 2, -5}, .direction = {0, 0, 1}, .hit = false},
    {.name = "missingCorner", .origin = {-3, 0, 1.5f}, .direction = {1, 0, 1}, .hit = false},
    {.name = "zeroDirectionOutside", .origin = {5, 0, 0}, .direction = {0, 0, 0}, .hit = false},
};

class BoundsRay : public testing::TestWithParam<RayCase> {};

TEST_P(BoundsRay, ReportsWhereTheRayEnters) {
    const RayCase& c = GetParam();
    const Bounds b({0, 0, 0}, {2, 2, 2});
    // Starts at a value no row expects, so a hit that leaves the distance unwritten fails, even
    // for the row that expects 0.
    float distance = -1;
    ASSERT_EQ(b.intersectRay(c.origin, c.direction, distance), c.hit);
    if (c.hit) {
        EXPECT_NEAR(distance, c.distance, 1e-5);
    }
}

// The lambda makes the row's name part of the test name, so names must be unique and use letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Table, BoundsRay, testing::ValuesIn(rayCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr
