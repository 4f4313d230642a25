#include "render/EffectsTestSupport.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace vyr {
namespace {

using test::near;

class LineRendererTest : public test::EffectsTest {
protected:
    // The object is created awake and the world holds it, so the returned reference is good only
    // while the fixture's world keeps that object.
    LineRenderer& makeLine(std::vector<Vector3> points) {
        GameObject& o = world.createObject("Line");
        auto* line = o.addComponent<LineRenderer>();
        line->setPositions(points);
        return *line;
    }
    // Half the distance between the two vertices of point i: the ribbon's half-width there.
    static float halfWidthAt(const Mesh& m, size_t i) {
        return 0.5f * Vector3::distance(m.vertices[2 * i], m.vertices[2 * i + 1]);
    }
    static Vector3 centreAt(const Mesh& m, size_t i) {
        return (m.vertices[2 * i] + m.vertices[2 * i + 1]) * 0.5f;
    }
    // Shared by the builds within one test, so each buildMesh call must replace what the previous
    // one left.
    Mesh mesh;
};

struct WidthCase {
    const char* name;
    std::vector<Vector3> points;
    float startWidth;
    float endWidth;
    std::vector<float> widths; // expected, per point
};

// Width is blended by the fraction of length covered, not by point number. In the uneven case the
// middle point is 1 along a line of length 4, so its width is 1 + (0 - 1) * 0.25 = 0.75. With no
// length at all the fraction comes from the order instead: the second of three points is half way,
// giving 0.5.
const WidthCase widthCases[] = {
    {.name = "TwoPointsTakeTheEndWidths",
     .points = {{0, 0, 0}, {10, 0, 0}},
     .startWidth = 2,
     .endWidth = 0.5f,
     .widths = {2, 0.5f}},
    {.name = "UnevenSpacingFollowsTheLength",
     .points = {{0, 0, 0}, {1, 0, 0}, {4, 0, 0}},
     .startWidth = 1,
     .endWidth = 0,
     .widths = {1, 0.75f, 0}},
    {.name = "AllPointsTogetherFallBackToTheirOrder",
     .points = {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}},
     .startWidth = 0,
     .endWidth = 1,
     .widths = {0, 0.5f, 1}},
    {.name = "EqualWidthsStayEqual",
     .points = {{0, 0, 0}, {0, 2, 0}, {0, 2, 2}, {5, 2, 2}},
     .startWidth = 0.3f,
     .endWidth = 0.3f,
     .widths = {0.3f, 0.3f, 0.3f, 0.3f}},
};

class LineRendererWidth : public LineRendererTest, public testing::WithParamInterface<WidthCase> {};

TEST_P(LineRendererWidth, widthsRunFromStartToEndAlongTheLine) {
    const WidthCase& c = GetParam();
    LineRenderer& line = makeLine(c.points);
    line.startWidth = c.startWidth;
    line.endWidth = c.endWidth;
    line.buildMesh({2, 1, -20}, mesh);
    ASSERT_TRUE(test::wellFormed(mesh));
    ASSERT_EQ(mesh.vertices.size(), 2 * c.points.size());
    for (size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_NEAR(2 * halfWidthAt(mesh, i), c.widths[i], 1e-4f) << "point " << i;
        EXPECT_TRUE(near(centreAt(mesh, i), c.points[i])) << "point " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineRendererWidth, testing::ValuesIn(widthCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineRendererTest, ribbonLiesAcrossTheViewAndWindsTowardsTheCamera) {
    LineRenderer& line = makeLine({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    line.startWidth = line.endWidth = 1;
    // The eyes look from above, from higher up and to one side, and from below, so the winding has
    // to follow the eye and cannot be fixed for one side of the line.
    for (Vector3 eye : {Vector3{5, 10, 5}, Vector3{5, 30, -10}, Vector3{-5, -8, 2}}) {
        line.buildMesh(eye, mesh);
        EXPECT_TRUE(test::windsTowards(mesh, eye));
        // Each pair of vertices spans the line perpendicular to it and to the view ray, so
        // the camera sees the full width.
        for (size_t i = 0; i < 3; ++i) {
            // The dot product is zero when the pair lies at right angles to the ray from that
            // point to the eye.
            const Vector3 across = mesh.vertices[2 * i + 1] - mesh.vertices[2 * i];
            EXPECT_NEAR(Vector3::dot(across, eye - line.getPosition(int(i))), 0, 1e-3f);
        }
    }
}

TEST_F(LineRendererTest, aPathThatFoldsBackOnScreenFoldsTheRibbonInsteadOfTwistingIt) {
    // Seen from beyond the corner, the second leg runs back across the first on screen.
    LineRenderer& line = makeLine({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // The second eye lies in the plane of the path. Looking along +z from it, sideways offset over
    // depth is -5/10 at the first point, 5/10 at the corner and 5/20 at the end, so the second leg
    // heads back over the first.
    for (Vector3 eye : {Vector3{20, -3, 4}, Vector3{5, 0, -10}}) {
        line.buildMesh(eye, mesh);
        for (size_t i = 0; i + 1 < 3; ++i) {
            const Vector3 here = mesh.vertices[2 * i + 1] - mesh.vertices[2 * i];
            const Vector3 next = mesh.vertices[2 * i + 3] - mesh.vertices[2 * i + 2];
            // Neighbouring pairs must point to the same side. A negative dot product would mean
            // left and right had swapped between the two points, crossing the ribbon over itself.
            EXPECT_GE(Vector3::dot(here, next), 0)
                << "twisted between points " << i << " and " << i + 1;
        }
    }
}

TEST_F(LineRendererTest, lookingStraightDownTheLineStillGivesAFullWidthRibbon) {
    LineRenderer& line = makeLine({{0, 0, 0}, {0, 0, 10}});
    line.startWidth = line.endWidth = 0.4f;
    // The eye is on the line's own axis, so the line and the view ray are parallel and their cross
    // product is zero. Normalising that would give no usable sideways direction, hence the checks
    // for finite vertices and for the full width.
    line.buildMesh({0, 0, -5}, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (const Vector3& v : mesh.vertices)
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_NEAR(2 * halfWidthAt(mesh, 0), 0.4f, 1e-4f);
}

TEST_F(LineRendererTest, coloursBlendFromStartToEndByLength) {
    LineRenderer& line = makeLine({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    line.startColor = Color::red();
    line.endColor = Color{0, 0, 1, 0};
    line.buildMesh({0, 0, -10}, mesh);
    ASSERT_EQ(mesh.colors.size(), 6u);
    EXPECT_TRUE(near(mesh.colors[0], Color::red()));
    EXPECT_TRUE(near(mesh.colors[1], Color::red()));
    EXPECT_TRUE(near(mesh.colors[2], Color{0.75f, 0, 0.25f, 0.75f}));
    EXPECT_TRUE(near(mesh.colors[5], Color{0, 0, 1, 0}));
}

struct SpaceCase {
    const char* name;
    bool useWorldSpace;
    std::vector<Vector3> expected; // world centres of the two points
};

// For the second local point, scaling makes (1, 0, 0) into (2, 0, 0), the turn takes +x to -z
// giving (0, 0, -2), and the move raises it to (0, 5, -2).
const SpaceCase spaceCases[] = {
    // The object stands at (0, 5, 0), turned 90° to the right and scaled 2.
    {.name = "LocalPointsFollowTheObject",
     .useWorldSpace = false,
     .expected = {{0, 5, 0}, {0, 5, -2}}},
    {.name = "WorldPointsIgnoreTheObject",
     .useWorldSpace = true,
     .expected = {{0, 0, 0}, {1, 0, 0}}},
};

class LineRendererSpace : public LineRendererTest, public testing::WithParamInterface<SpaceCase> {};

TEST_P(LineRendererSpace, pointsAreReadInTheChosenSpace) {
    const SpaceCase& c = GetParam();
    LineRenderer& line = makeLine({{0, 0, 0}, {1, 0, 0}});
    line.useWorldSpace = c.useWorldSpace;
    line.startWidth = line.endWidth = 0.5f;
    Transform& t = line.transform();
    t.setPosition({0, 5, 0});
    t.setRotation(Quaternion::euler(0, 90, 0));
    t.setLocalScale({2, 2, 2});
    line.buildMesh({3, 20, 3}, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(near(centreAt(mesh, i), c.expected[i])) << "point " << i;
        // Widths are metres in the world whatever the object's scale.
        EXPECT_NEAR(2 * halfWidthAt(mesh, i), 0.5f, 1e-4f);
    }
    const Bounds b = line.worldBounds();
    for (const Vector3& v : mesh.vertices)
        EXPECT_TRUE(b.contains(v)) << "bounds miss a vertex";
}

INSTANTIATE_TEST_SUITE_P(Cases, LineRendererSpace, testing::ValuesIn(spaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineRendererTest, positionCountGrowsWithPointsAtTheOriginAndShrinksFromTheEnd) {
    LineRenderer& line = makeLine({});
    line.setPositionCount(3);
    for (int i = 0; i < 3; ++i)
        line.setPosition(i, {float(i + 1), 0, 0});
    // Growing keeps the points already set and adds the new ones at the origin; shrinking below
    // drops points from the end, so the first two survive.
    line.setPositionCount(5);
    EXPECT_EQ(line.positionCount(), 5);
    EXPECT_EQ(line.getPosition(2), (Vector3{3, 0, 0}));
    EXPECT_EQ(line.getPosition(4), Vector3::zero());
    line.setPositionCount(2);
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(1), (Vector3{2, 0, 0}));
    // The mesh must follow the reduced count: two points left, two vertices each.
    line.buildMesh({0, 0, -10}, mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u);
    // A negative count is taken as zero and empties the line.
    line.setPositionCount(-4);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST_F(LineRendererTest, fewerThanTwoPointsDrawNothing) {
    LineRenderer& line = makeLine({{1, 2, 3}});
    // A single point has no direction to lay a ribbon along, so both arrays come out empty.
    line.buildMesh({0, 0, -10}, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.indices.empty());
}

TEST_F(LineRendererTest, anIndexOutsideTheLineIsRefusedWithOneWarning) {
    LineRenderer& line = makeLine({{0, 0, 0}, {1, 0, 0}});
    // Log state outlasts a single test, so it is reset before the bad calls for the final count to
    // cover just these.
    log::forgetCauses();
    log::clearWarnings();
    // Index 2 is one past the end. Writing there must neither grow the line nor change a point,
    // and reading outside it gives zero. The three refused calls together leave a single warning.
    line.setPosition(2, {9, 9, 9});
    line.setPosition(-1, {9, 9, 9});
    EXPECT_EQ(line.getPosition(7), Vector3::zero());
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.getPosition(1), (Vector3{1, 0, 0}));
    EXPECT_EQ(log::warnings().size(), 1u);
}

TEST_F(LineRendererTest, rebuildingEveryFrameReusesTheMeshBuffers) {
    LineRenderer& line = makeLine({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}});
    line.buildMesh({0, 0, -10}, mesh);
    // Kept only to compare addresses: the same data pointer after the second build means the
    // vector was not reallocated. The number of points stays the same, so the existing capacity is
    // enough.
    const Vector3* vertices = mesh.vertices.data();
    const uint32_t* indices = mesh.indices.data();
    const uint64_t version = mesh.version();
    line.setPosition(3, {4, 2, 1});
    line.buildMesh({1, 0, -10}, mesh);
    EXPECT_EQ(mesh.vertices.data(), vertices);
    EXPECT_EQ(mesh.indices.data(), indices);
    EXPECT_GT(mesh.version(), version) << "the backend must see the change";
}

TEST_F(LineRendererTest, submitDrawsTheRibbonWhereTheLineIsWithItsMaterial) {
    GameObject& eye = world.createObject("Eye");
    eye.transform().setPosition({0, 0, -10});
    auto* camera = eye.addComponent<Camera>();
    LineRenderer& line = makeLine({{10, 0, 0}, {12, 0, 0}});
    line.materials.clear();
    RenderQueue queue;
    queue.begin(*camera);
    line.submit(queue);
    EXPECT_TRUE(queue.items().empty()) << "no material, nothing to draw";

    line.setMaterial(std::make_shared<Material>("Particles/Additive"));
    line.sortingOrder = 3;
    line.submit(queue);
    ASSERT_EQ(queue.items().size(), 1u);
    const DrawItem& item = queue.items()[0];
    EXPECT_EQ(item.material, line.material().get());
    EXPECT_EQ(item.sortingOrder, 3);
    // Placed at the line, so blended sorting measures the right distance.
    EXPECT_NEAR(item.distance, Vector3::distance({11, 0, 0}, {0, 0, -10}), 1e-3f);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(
            near(item.model.multiplyPoint3x4(centreAt(*item.mesh, i)), line.getPosition(int(i))));
}

} // namespace
} // namespace vyr
