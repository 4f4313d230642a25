// Renderer visibility: the frustum test itself, and the became-visible / became-invisible calls
// the visibility pass makes for every camera of the world, with or without a window.

#include "render/RenderTestSupport.h"

#include "platform/render/GeometryUtility.h"
#include "platform/render/Mesh.h"

#include <gmock/gmock.h>

namespace vyr::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct FrustumCase {
    const char* name;
    Vector3 center;
    Vector3 size;
    bool visible;
};

// Camera at the origin looking along +z, 60° vertical, 16:9, near 0.3 m, far 100 m. At 10 m the
// view is about ±5.77 m high and ±10.26 m wide.
const FrustumCase frustumCases[] = {
    {.name = "InFrontOfTheCamera", .center = {0, 0, 10}, .size = {1, 1, 1}, .visible = true},
    {.name = "BehindTheCamera", .center = {0, 0, -10}, .size = {1, 1, 1}, .visible = false},
    {.name = "BeyondTheFarPlane", .center = {0, 0, 101}, .size = {1, 1, 1}, .visible = false},
    {.name = "StraddlingTheFarPlane", .center = {0, 0, 100}, .size = {1, 1, 1}, .visible = true},
    {.name = "CloserThanTheNearPlane",
     .center = {0, 0, 0.1f},
     .size = {0.1f, 0.1f, 0.1f},
     .visible = false},
    {.name = "AroundTheCamera", .center = {0, 0, 0}, .size = {4, 4, 4}, .visible = true},
    {.name = "OutsideTheLeftEdge", .center = {-12, 0, 10}, .size = {1, 1, 1}, .visible = false},
    {.name = "StraddlingTheLeftEdge",
     .center = {-10.5f, 0, 10},
     .size = {1, 1, 1},
     .visible = true},
    {.name = "AboveTheTopEdge", .center = {0, 7, 10}, .size = {1, 1, 1}, .visible = false},
    {.name = "StraddlingTheTopEdge", .center = {0, 6, 10}, .size = {1, 1, 1}, .visible = true},
    {.name = "FarOffToTheSideBehind", .center = {50, 0, -1}, .size = {2, 2, 2}, .visible = false},
};

class FrustumTest : public RenderWorldTest, public ::testing::WithParamInterface<FrustumCase> {};

TEST_P(FrustumTest, BoundsAreVisibleOnlyWhereTheCameraLooks) {
    Camera& camera = addCamera();
    camera.farClipPlane = 100;
    const FrustumCase& c = GetParam();
    EXPECT_EQ(GeometryUtility::testPlanesAABB(GeometryUtility::calculateFrustumPlanes(camera),
                                              Bounds(c.center, c.size)),
              c.visible);

    MeshRenderer& box = addBox("Box", c.center);
    box.transform().setLocalScale(c.size);
    frames(1);
    EXPECT_EQ(box.isVisible(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrustumTest, ::testing::ValuesIn(frustumCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderWorldTest, RotatedCamerasSeeWhatTheyFace) {
    addCamera("Camera", {0, 0, 0}, {0, 90, 0}); // looking along +x
    MeshRenderer& right = addBox("Right", {10, 0, 0});
    MeshRenderer& ahead = addBox("Ahead", {0, 0, 10});
    frames(1);
    EXPECT_TRUE(right.isVisible());
    EXPECT_FALSE(ahead.isVisible());
}

TEST_F(RenderWorldTest, ARotatedBoxIsTestedByItsTurnedExtents) {
    addCamera();
    // A 10 m beam centred 3 m behind the camera: lying across the view it stays behind, turned
    // to point forwards it reaches into the view.
    MeshRenderer& beam = addBox("Beam", {0, 0, -3});
    beam.transform().setLocalScale({10, 1, 1});
    frames(1);
    EXPECT_FALSE(beam.isVisible());
    beam.transform().setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_TRUE(beam.isVisible());
}

TEST_F(RenderWorldTest, BecameInvisibleFiresOnceWhenLeavingAndVisibleOnceOnReturn) {
    addCamera();
    MeshRenderer& box = addBox("Box", {0, 0, 10});
    frames(1);
    EXPECT_THAT(events, ElementsAre("Box:visible"));
    events.clear();
    frames(1);
    EXPECT_THAT(events, IsEmpty());

    box.transform().setPosition({0, 0, -10});
    frames(1);
    frames(1);
    EXPECT_THAT(events, ElementsAre("Box:invisible"));
    EXPECT_FALSE(box.isVisible());

    events.clear();
    box.transform().setPosition({0, 0, 10});
    frames(1);
    frames(1);
    EXPECT_THAT(events, ElementsAre("Box:visible"));
}

TEST_F(RenderWorldTest, WithTwoCamerasAnObjectIsInvisibleOnlyOnceBothLoseIt) {
    addCamera("Front");
    addCamera("Back", {0, 0, 0}, {0, 180, 0});
    MeshRenderer& box = addBox("Box", {0, 0, 10});
    frames(1);
    events.clear();

    box.transform().setPosition({0, 0, -10}); // from the front camera's view into the back one's
    frames(1);
    EXPECT_TRUE(box.isVisible());
    EXPECT_THAT(events, IsEmpty());

    box.transform().setPosition({0, 50, 0}); // above both
    frames(1);
    EXPECT_FALSE(box.isVisible());
    EXPECT_THAT(events, ElementsAre("Box:invisible"));
}

TEST_F(RenderWorldTest, ADisabledCameraSeesNothing) {
    Camera& camera = addCamera();
    MeshRenderer& box = addBox("Box", {0, 0, 10});
    frames(1);
    ASSERT_TRUE(box.isVisible());

    camera.setEnabled(false);
    frames(1);
    EXPECT_FALSE(box.isVisible());
    EXPECT_THAT(events, ElementsAre("Box:visible", "Box:invisible"));

    camera.gameObject().setActive(false);
    camera.setEnabled(true);
    frames(1);
    EXPECT_FALSE(box.isVisible()) << "a camera on an inactive object is not a camera";
}

TEST_F(RenderWorldTest, WithoutAnyCameraNothingIsVisible) {
    MeshRenderer& box = addBox("Box", {0, 0, 10});
    frames(1);
    EXPECT_FALSE(box.isVisible());
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(RenderWorldTest, ACameraSeesOnlyTheLayersOfItsCullingMask) {
    Camera& camera = addCamera();
    camera.cullingMask = LayerMask(~(1 << 4)); // everything but Water
    MeshRenderer& water = addBox("Water", {0, 0, 10});
    water.gameObject().setLayer(4);
    MeshRenderer& ground = addBox("Ground", {0, -2, 10});
    frames(1);
    EXPECT_FALSE(water.isVisible());
    EXPECT_TRUE(ground.isVisible());
}

TEST_F(RenderWorldTest, DisablingAVisibleRendererTellsItsListenersItIsGone) {
    addCamera();
    MeshRenderer& box = addBox("Box", {0, 0, 10});
    frames(1);
    box.setEnabled(false);
    EXPECT_FALSE(box.isVisible());
    EXPECT_THAT(events, ElementsAre("Box:visible", "Box:invisible"));

    events.clear();
    box.setEnabled(true);
    frames(1);
    EXPECT_THAT(events, ElementsAre("Box:visible")) << "it comes back like a new renderer";
}

TEST_F(RenderWorldTest, AListenerMayDestroyOtherRenderersThatChangedInTheSameFrame) {
    addCamera();
    MeshRenderer& first = addBox("First", {0, 0, 10});
    MeshRenderer& second = addBox("Second", {1, 0, 10});
    // Whichever hears first destroys the other one at once: the other must not be called.
    struct Destroyer : Component, VisibilityListener {
        GameObject* victim = nullptr;
        std::vector<std::string>* log = nullptr;
        void onBecameVisible() override {
            log->push_back(gameObject().name());
            if (victim)
                world().destroyImmediate(*victim);
        }
    };
    auto* a = first.gameObject().addComponent<Destroyer>();
    auto* b = second.gameObject().addComponent<Destroyer>();
    a->victim = &second.gameObject();
    b->victim = &first.gameObject();
    std::vector<std::string> heard;
    a->log = b->log = &heard;
    frames(1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(RenderWorldTest, RenderersOfAnotherWorldAreNotTestedAgainstThisWorldsCameras) {
    addCamera();
    World other;
    RenderSystem otherRender(other);
    GameObject& o = other.createObject("Elsewhere");
    o.transform().setPosition({0, 0, 10});
    auto* box = o.addComponent<MeshRenderer>();
    frames(1);
    other.frame(1.0 / 60.0);
    EXPECT_FALSE(box->isVisible());
}

// The pass keeps each box from frame to frame: it must notice a new mesh and an edited one,
// not only a move.
TEST_F(RenderWorldTest, ABoxFollowsItsRenderersMeshWhenItIsSwappedOrEdited) {
    addCamera();
    // Just off the right edge of the view for a unit box, in reach for a bigger one.
    MeshRenderer& box = addBox("Box", {12, 0, 10});
    frames(1);
    ASSERT_FALSE(box.isVisible());

    auto wide = std::make_shared<Mesh>(*Mesh::box());
    for (Vector3& v : wide->vertices)
        v.x *= 8;
    wide->markChanged();
    box.setSharedMesh(wide);
    frames(1);
    EXPECT_TRUE(box.isVisible()) << "a new, wider mesh";

    for (Vector3& v : wide->vertices)
        v.x /= 8;
    wide->markChanged();
    frames(1);
    EXPECT_FALSE(box.isVisible()) << "the same mesh edited back to a unit box";
}

} // namespace
} // namespace vyr::test
