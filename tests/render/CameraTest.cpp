// Camera conversions between world, viewport and screen points, the rays taps become, and which
// camera counts as the main one.

#include "render/RenderTestSupport.h"

#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/SceneFile.h"
#include "platform/engine/SceneManager.h"
#include "support/LogCapture.h"
#include "support/Near.h"

#include <cmath>
#include <limits>

namespace vyr::test {
namespace {

struct PoseCase {
    const char* name;
    Vector3 position;
    Vector3 euler;
    bool orthographic;
    Rect rect;
};

const PoseCase poseCases[] = {
    {.name = "AtTheOrigin",
     .position = {},
     .euler = {},
     .orthographic = false,
     .rect = {0, 0, 1, 1}},
    {.name = "TurnedAndRaised",
     .position = {10, 5, -3},
     .euler = {20, 135, 0},
     .orthographic = false,
     .rect = {0, 0, 1, 1}},
    {.name = "RolledInAViewportCorner",
     .position = {-4, 2, 7},
     .euler = {-10, 40, 25},
     .orthographic = false,
     .rect = {0.5f, 0.25f, 0.5f, 0.5f}},
    {.name = "OrthographicFromAbove",
     .position = {3, 50, 3},
     .euler = {90, 0, 0},
     .orthographic = true,
     .rect = {0.75f, 0.75f, 0.25f, 0.25f}},
};

class CameraPoseTest : public RenderWorldTest, public ::testing::WithParamInterface<PoseCase> {
protected:
    // Builds the camera for the current case. The fixture's world makes it from position and Euler
    // angles; projection and rect are then set directly, before any conversion is asked for.
    Camera& placed() {
        const PoseCase& c = GetParam();
        Camera& camera = addCamera("Camera", c.position, c.euler);
        camera.orthographic = c.orthographic;
        camera.orthographicSize = 20;
        camera.rect = c.rect;
        return camera;
    }
};

TEST_P(CameraPoseTest, WorldPointsSurviveTheTripThroughViewportAndScreen) {
    Camera& camera = placed();
    const Vector3 probes[] = {{0.5f, 0.5f, 10}, {0.1f, 0.9f, 3}, {1, 0, 50}, {0.3f, 0.7f, 0.5f}};
    for (Vector3 viewport : probes) {
        const Vector3 world = camera.viewportToWorldPoint(viewport);
        EXPECT_TRUE(near(camera.worldToViewportPoint(world), viewport, 1e-3f));
        const Vector3 screen = camera.worldToScreenPoint(world);
        EXPECT_TRUE(near(camera.screenToWorldPoint(screen), world, 5e-3f));
        EXPECT_TRUE(near(camera.viewportToScreenPoint(viewport), screen, 5e-3f));
    }
}

TEST_P(CameraPoseTest, AScreenRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    Camera& camera = placed();
    const Vector3 world = camera.viewportToWorldPoint({0.2f, 0.6f, 25});
    const Vector3 screen = camera.worldToScreenPoint(world);
    const Ray ray = camera.screenPointToRay(screen);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(camera.worldToViewportPoint(ray.origin).z, camera.nearClipPlane, 1e-3f);
    const float along = Vector3::dot(world - ray.origin, ray.direction);
    EXPECT_TRUE(near(ray.getPoint(along), world, 5e-3f));
}

INSTANTIATE_TEST_SUITE_P(Poses, CameraPoseTest, ::testing::ValuesIn(poseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderWorldTest, TheCentreOfTheViewIsStraightAheadAndScreenPixelsCountFromBottomLeft) {
    Camera& camera = addCamera("Camera", {1, 2, 3}, {0, 90, 0}); // looking along +x
    EXPECT_TRUE(near(camera.worldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10}, 1e-3f));
    EXPECT_TRUE(near(camera.worldToScreenPoint({11, 2, 3}), {640, 360, 10}, 1e-3f));
    // Up in the world is up on the screen; turned to +x, the camera has -z on its right.
    EXPECT_GT(camera.worldToScreenPoint({11, 4, 3}).y, 360);
    EXPECT_GT(camera.worldToScreenPoint({11, 2, 1}).x, 640);
    EXPECT_LT(camera.worldToViewportPoint({-9, 2, 3}).z, 0) << "behind the camera";
    EXPECT_EQ(camera.pixelWidth(), 1280);
    EXPECT_EQ(camera.pixelHeight(), 720);
}

TEST_F(RenderWorldTest, AViewportRectSetsThePixelSizeAndAspect) {
    Screen::setSize(1000, 500);
    Camera& camera = addCamera();
    camera.rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(camera.pixelWidth(), 500);
    EXPECT_EQ(camera.pixelHeight(), 250);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    EXPECT_TRUE(near(camera.viewportToScreenPoint({0, 0, 1}), {500, 0, 1}, 1e-3f));
    Screen::setSize(1280, 720);
}

TEST_F(RenderWorldTest, TheMainCameraIsTheOneTaggedSoElseTheFirstEnabled) {
    Camera& first = addCamera("First");
    Camera& tagged = addCamera("Tagged");
    EXPECT_EQ(Camera::main(), &first);
    tagged.gameObject().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    // A disabled camera is passed over even though it keeps its tag, so the choice falls back to
    // the first one. Deactivating that one's object rules it out too, which leaves null.
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &first);
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Lens values that cannot make a picture, from a scene, the console or code. Each is put back
// in range with one warning when the camera is enabled (or validated after a set); until then
// the projection uses the in-range value, so nothing aborts on the way.
struct LensCase {
    const char* name;
    float Camera::*field;
    float written;
    float usable;
};

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

const LensCase lensCases[] = {
    {"FieldOfView1e308", &Camera::fieldOfView, inf, 179}, // 1e308 reaches a float as infinity
    {"FieldOfViewPastAHalfTurn", &Camera::fieldOfView, 500, 179},
    {"ZeroFieldOfView", &Camera::fieldOfView, 0, 1},
    {"NegativeFieldOfView", &Camera::fieldOfView, -5, 1},
    {"FieldOfViewNotANumber", &Camera::fieldOfView, nan, 60},
    {"ZeroNearPlane", &Camera::nearClipPlane, 0, 0.01f},
    {"NegativeNearPlane", &Camera::nearClipPlane, -1, 0.01f},
    {"NegativeFarPlane", &Camera::farClipPlane, -5, 0.31f},
    {"FarPlaneOnTheNearPlane", &Camera::farClipPlane, 0.3f, 0.31f},
    {"FarPlaneNotANumber", &Camera::farClipPlane, nan, 1000},
    {"ZeroOrthographicSize", &Camera::orthographicSize, 0, 0.01f},
};

class CameraLens : public RenderWorldTest, public ::testing::WithParamInterface<LensCase> {
protected:
    // A camera that sees a box straight ahead, its lens value written while it was off.
    Camera& badCamera(bool orthographic) {
        GameObject& o = world.createObject("Eye");
        o.setActive(false);
        Camera& camera = *o.addComponent<Camera>();
        camera.orthographic = orthographic;
        camera.*GetParam().field = GetParam().written;
        return camera;
    }
    LogCapture captured;
};

TEST_P(CameraLens, IsPutInRangeWithOneWarningAndNeverAborts) {
    const LensCase& c = GetParam();
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        captured.clear();
        Camera& camera = badCamera(orthographic);
        addBox("Ahead", {0, 0, 5});
        // Code may read the projection before anyone validated the value.
        const Matrix4x4 before = camera.projectionMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(before(i / 4, i % 4))) << i;

        camera.gameObject().setActive(true);
        EXPECT_NEAR(camera.*c.field, c.usable, 1e-4f);
        EXPECT_EQ(captured.count("camera \"Eye\"", log::Level::Warning), 1);
        camera.OnValidate();
        EXPECT_EQ(captured.count("camera \"Eye\"", log::Level::Warning), 1) << "once a value";

        frames(1);
        EXPECT_TRUE(std::isfinite(camera.screenPointToRay({640, 360, 0}).direction.z));
        world.destroyImmediate(camera.gameObject());
        world.destroyImmediate(*world.find("Ahead"));
    }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraLens, ::testing::ValuesIn(lensCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A scene's camera gets its fields before it wakes, so the values are checked as it is enabled.
TEST_F(RenderWorldTest, ABrokenLensFromASceneIsPutInRangeAsTheCameraWakes) {
    LogCapture captured;
    SceneDesc desc;
    std::string error;
    ASSERT_TRUE(parseSceneText(R"({"name": "Lens", "objects": [{"name": "Eye", "components": [
        {"type": "Camera", "fieldOfView": 500, "nearClipPlane": 0, "farClipPlane": -5}]}]})",
                               "scenes/Lens.json", world.scenes().templates(), world.settings(),
                               desc, error))
        << error;
    ObjectBuilder builder(world, world.scenes().templates());
    ASSERT_TRUE(builder.build(desc.roots[0], nullptr)) << builder.error();
    ASSERT_TRUE(builder.resolve(ObjectBuilder::Scope::BuiltOnly)) << builder.error();
    for (GameObject* root : builder.built())
        world.release(*root);

    const Camera* camera = world.find("Eye")->getComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 179);
    EXPECT_EQ(camera->nearClipPlane, 0.01f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 0.02f);
    EXPECT_EQ(captured.count("camera \"Eye\"", log::Level::Warning), 3);
    frames(1);
}

TEST_F(RenderWorldTest, AGoodLensIsLeftAloneAndAnEmptyViewportStillProjects) {
    LogCapture captured;
    Camera& camera = addCamera();
    camera.fieldOfView = 179;
    camera.nearClipPlane = 0.01f;
    camera.farClipPlane = 1e6f;
    camera.OnValidate();
    EXPECT_EQ(camera.fieldOfView, 179);
    EXPECT_EQ(camera.farClipPlane, 1e6f);
    EXPECT_EQ(captured.count("camera", log::Level::Warning), 0);

    camera.rect = {0.5f, 0.5f, 0, 0};
    EXPECT_EQ(camera.aspect(), 1.0f);
    EXPECT_TRUE(std::isfinite(camera.projectionMatrix()(0, 0)));
}

} // namespace
} // namespace vyr::test
