#include "render/EffectsTestSupport.h"

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace vyr {
namespace {

using test::near;

constexpr double Frame = 1.0 / 60;

// A trail on an object that the test moves between frames.
class TrailRendererTest : public test::EffectsTest {
protected:
    void SetUp() override {
        GameObject& o = world.createObject("Block");
        trail = o.addComponent<TrailRenderer>();
        // Half a second is 30 frames, so a test that runs 10 of them sees no point expire.
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    // count frames, the object moving by step before each.
    void move(int count, Vector3 step) {
        for (int i = 0; i < count; ++i) {
            // The shift comes before the frame, so the first point lies one step from the start,
            // not on it.
            trail->transform().setPosition(trail->transform().position() + step);
            world.frame(Frame);
        }
    }
    std::vector<Vector3> recorded() const {
        std::vector<Vector3> out;
        for (int i = 0; i < trail->positionCount(); ++i)
            out.push_back(trail->getPosition(i));
        return out;
    }

    TrailRenderer* trail = nullptr;
    Mesh mesh;
};

TEST_F(TrailRendererTest, recordsTheObjectsPositionsOldestFirst) {
    move(4, {1, 0, 0});
    const std::vector<Vector3> expected = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    EXPECT_EQ(recorded(), expected);
}

TEST_F(TrailRendererTest, keepsAPointOnlyOnceTheObjectHasMovedTheMinimumDistance) {
    move(10, {0.04f, 0, 0}); // 0.4 m in steps shorter than the 0.1 m minimum
    const std::vector<Vector3> points = recorded();
    // Three steps make 0.12 m, the first multiple of 0.04 past the minimum: points fall near 0.04,
    // 0.16, 0.28 and 0.40 m. That is four, and the range leaves one either way for rounding.
    ASSERT_GE(points.size(), 3u);
    ASSERT_LE(points.size(), 5u);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_GE(Vector3::distance(points[i - 1], points[i]), 0.1f - 1e-5f);
}

TEST_F(TrailRendererTest, forgetsPointsOlderThanItsTime) {
    move(60, {0.5f, 0, 0}); // one second at 30 m/s, time 0.5 s
    // Half a second of points at one per frame: the oldest from about 15 m back.
    EXPECT_NEAR(trail->positionCount(), 30, 1);
    EXPECT_NEAR(trail->getPosition(0).x, 30 - 15, 1.0f);
}

TEST_F(TrailRendererTest, stopsRecordingWhenNotEmittingAndTheOldPointsAgeAway) {
    move(10, {1, 0, 0});
    trail->emitting = false;
    const int before = trail->positionCount();
    move(10, {1, 0, 0}); // a sixth of a second: nothing expired yet
    EXPECT_EQ(trail->positionCount(), before);
    // The object stands at x = 20 by now, but the newest point is still the one at 10.
    EXPECT_EQ(trail->getPosition(before - 1), (Vector3{10, 0, 0}));
    // With 40 frames gone since emitting stopped, even the newest point is 0.67 s old, past the
    // 0.5 s limit.
    move(30, {1, 0, 0});
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailRendererTest, clearForgetsEveryPointAndSwitchingItOnAgainStartsAfresh) {
    move(10, {1, 0, 0});
    trail->clear();
    EXPECT_EQ(trail->positionCount(), 0);
    move(5, {1, 0, 0});
    trail->setEnabled(false);
    trail->transform().setPosition({-50, 0, 0});
    trail->setEnabled(true);
    world.frame(Frame);
    // No streak from the old place to the new one.
    EXPECT_EQ(recorded(), (std::vector<Vector3>{{-50, 0, 0}}));
}

TEST_F(TrailRendererTest, thePauseHoldsThePointsAsTheyAre) {
    move(10, {1, 0, 0});
    world.time().setTimeScale(0);
    // Two seconds of frames are four times the trail's time, but at time scale 0 no point ages;
    // the zero step adds none either.
    move(120, {0, 0, 0});
    EXPECT_EQ(trail->positionCount(), 10);
}

TEST_F(TrailRendererTest, ribbonRunsFromTheObjectBackToTheOldestPointNarrowingWithAge) {
    trail->time = 1;
    trail->startWidth = 1;
    trail->endWidth = 0;
    move(30, {0.5f, 0, 0});                        // half a second
    trail->transform().setPosition({15.2f, 0, 0}); // moved on since the last frame
    trail->buildMesh({5, 0, -20}, mesh);
    ASSERT_TRUE(test::wellFormed(mesh));
    EXPECT_TRUE(test::windsTowards(mesh, {5, 0, -20}));
    const size_t n = mesh.vertices.size() / 2;
    ASSERT_EQ(n, size_t(trail->positionCount()) + 1);
    auto centre = [&](size_t i) {
        return (mesh.vertices[2 * i] + mesh.vertices[2 * i + 1]) * 0.5f;
    };
    auto width = [&](size_t i) {
        return Vector3::distance(mesh.vertices[2 * i], mesh.vertices[2 * i + 1]);
    };
    EXPECT_TRUE(near(centre(0), {15.2f, 0, 0})) << "the head follows the object";
    EXPECT_NEAR(width(0), 1, 1e-4f);
    EXPECT_TRUE(near(centre(n - 1), {0.5f, 0, 0}));
    // The oldest point is half a second old out of one: half the width left.
    EXPECT_NEAR(width(n - 1), 0.5f, 0.02f);
    for (size_t i = 1; i < n; ++i)
        EXPECT_LE(width(i), width(i - 1) + 1e-6f);
}

TEST_F(TrailRendererTest, standingStillDrawsNothing) {
    world.frame(Frame);
    world.frame(Frame);
    trail->buildMesh({0, 0, -10}, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST_F(TrailRendererTest, boundsCoverTheObjectAndEveryPointWithHalfTheWidth) {
    trail->startWidth = 2;
    move(10, {1, 1, 0});
    trail->transform().setPosition({-3, 0, 0});
    const Bounds b = trail->worldBounds();
    EXPECT_TRUE(b.contains({-3, 0, 0}));
    // The last point (10, 10, 0) widened by half of width 2 reaches y = 11 and z = 1.
    EXPECT_TRUE(b.contains({10, 11, 1}));
    EXPECT_TRUE(b.contains({-4, -1, -1}));
    EXPECT_FALSE(b.contains({10, 12.1f, 0}));
}

TEST_F(TrailRendererTest, submitPlacesTheRibbonAtTheObject) {
    GameObject& eye = world.createObject("Eye");
    eye.transform().setPosition({0, 0, -10});
    auto* camera = eye.addComponent<Camera>();
    trail->setMaterial(std::make_shared<Material>("Unlit/Transparent"));
    move(5, {1, 0, 0});
    RenderQueue queue;
    queue.begin(*camera);
    trail->submit(queue);
    ASSERT_EQ(queue.items().size(), 1u);
    const DrawItem& item = queue.items()[0];
    EXPECT_TRUE(near(item.model.multiplyPoint3x4(Vector3::zero()), {5, 0, 0}));
    const Mesh& drawn = *item.mesh;
    const Vector3 oldest =
        (drawn.vertices[drawn.vertices.size() - 1] + drawn.vertices[drawn.vertices.size() - 2]) *
        0.5f;
    EXPECT_TRUE(near(item.model.multiplyPoint3x4(oldest), {1, 0, 0}));
}

} // namespace
} // namespace vyr
