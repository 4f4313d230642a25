// The window renderer on a real OpenGL 3.3 context (Mesa's software renderer under Xvfb): a
// tiny scene drawn and read back at probe pixels, and proof that drawing leaves visibility as
// the headless pass computed it. Skipped, saying so, when no display or context can be had.

#include "render/RenderTestSupport.h"

#include "platform/render/GlRenderBackend.h"
#include "platform/render/Gui.h"
#include "platform/render/HiddenGlContext.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace vyr::test {
namespace {

constexpr int Width = 160;
constexpr int Height = 90;

class GlFrameTest : public RenderWorldTest {
protected:
    void SetUp() override {
        RenderWorldTest::SetUp();
        const std::string& why = openContext();
        if (!why.empty())
            GTEST_SKIP() << why << ": the GL frame test is skipped (run it under xvfb-run)";
        std::string error;
        auto backend = GlRenderBackend::create(error);
        ASSERT_TRUE(backend) << error;
        gl_ = backend.get();
        gl_->setDrawableSize(Width, Height);
        render.setBackend(std::move(backend));
    }

    void TearDown() override {
        render.setBackend(nullptr);
        Screen::setSize(1280, 720);
    }

    // A flat-coloured box that ignores the sun, so its pixels are its colour.
    MeshRenderer& addUnlitBox(const std::string& name, Vector3 position, Color color) {
        MeshRenderer& box = addBox(name, position);
        box.setMaterial(std::make_shared<Material>("Unlit", color));
        return box;
    }

    Color32 pixel(int x, int y) {
        gl_->readPixels(pixels_, w_, h_);
        return pixels_[size_t(y) * size_t(w_) + size_t(x)];
    }

    // One context for the whole run, kept to the end: the GL driver's own allocations stay
    // reachable instead of surfacing as leaks when it is unloaded.
    static const std::string& openContext() {
        static std::string why;
        static HiddenGlContext* context = [] {
            auto* c = new HiddenGlContext();
            c->open(Width, Height, why);
            return c;
        }();
        (void)context;
        return why;
    }
    GlRenderBackend* gl_ = nullptr;
    std::vector<Color32> pixels_;
    int w_ = 0, h_ = 0;
};

testing::AssertionResult near(Color32 got, Color32 want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << ") wanted ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

TEST_F(GlFrameTest, ColouredBoxesAppearWhereTheCameraSeesThemOnTheClearColour) {
    Camera& camera = addCamera();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = Color{0, 0, 1, 1};
    // 16:9 at 5 m: the view is about ±5.13 m wide, ±2.89 m high.
    addUnlitBox("Left", {-2.5f, 0, 5}, Color::red());
    addUnlitBox("Right", {2.5f, 0, 5}, Color::green());
    addUnlitBox("Low", {0, -2, 5}, Color::white());
    frames(1);

    // Screen pixels count from the bottom-left, like the engine's screen points.
    const Vector3 left = camera.worldToScreenPoint({-2.5f, 0, 4.5f});
    const Vector3 right = camera.worldToScreenPoint({2.5f, 0, 4.5f});
    const Vector3 low = camera.worldToScreenPoint({0, -2, 4.5f});
    EXPECT_TRUE(near(pixel(int(left.x), int(left.y)), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(int(right.x), int(right.y)), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(int(low.x), int(low.y)), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixel(Width / 2, Height - 5), {0, 0, 255, 255})) << "the top is background";
    EXPECT_TRUE(near(pixel(Width / 2, Height / 2), {0, 0, 255, 255})) << "between the boxes";
}

// Lens values written by code after the camera was enabled: the frame draws with the nearest
// usable lens instead of tripping the projection's checks.
TEST_F(GlFrameTest, ACameraWithABrokenLensStillDrawsWhatIsAhead) {
    Camera& camera = addCamera();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = Color{0, 0, 1, 1};
    // At 179 degrees the view is some 1,150 m high at 5 m: the wall fills a third of it.
    addUnlitBox("Ahead", {0, 0, 5}, Color::red()).transform().setLocalScale({400, 400, 1});
    camera.fieldOfView = 500;
    camera.nearClipPlane = 0;
    frames(1);
    EXPECT_TRUE(near(pixel(Width / 2, Height / 2), {255, 0, 0, 255}));
}

TEST_F(GlFrameTest, NearerOpaqueSurfacesHideFartherOnesWhateverTheOrderTheyWereMade) {
    Camera& camera = addCamera();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    addUnlitBox("Far", {0, 0, 8}, Color::red()).transform().setLocalScale({3, 3, 1});
    addUnlitBox("Near", {0, 0, 4}, Color::green());
    frames(1);
    EXPECT_TRUE(near(pixel(Width / 2, Height / 2), {0, 255, 0, 255}));
}

TEST_F(GlFrameTest, BlendedAndAdditiveMaterialsMixWithWhatIsBehind) {
    Camera& camera = addCamera();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = Color{0, 0, 1, 1};
    // A single pane: a box would blend its back and front faces both.
    addUnlitBox("Glass", {-1.5f, 0, 5}, Color{1, 0, 0, 0.5f}).setSharedMesh(Mesh::quad());
    addBox("Glow", {1.5f, 0, 5})
        .setMaterial(std::make_shared<Material>("Particles/Additive", Color{0, 1, 0, 1}));
    frames(1);
    const Vector3 glass = camera.worldToScreenPoint({-1.5f, 0, 5});
    const Vector3 glow = camera.worldToScreenPoint({1.5f, 0, 4.5f});
    EXPECT_TRUE(near(pixel(int(glass.x), int(glass.y)), {128, 0, 128, 255}, 4));
    EXPECT_TRUE(near(pixel(int(glow.x), int(glow.y)), {0, 255, 255, 255}));
}

TEST_F(GlFrameTest, LinearFogTurnsDistantSurfacesToTheFogColour) {
    Camera& camera = addCamera();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    RenderSettings& settings = render.settings();
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = Color::white();
    settings.fogStartDistance = 0;
    settings.fogEndDistance = 9;
    // The front face is 4.5 m away: half way into the fog.
    addUnlitBox("Box", {0, 0, 5}, Color::black());
    frames(1);
    EXPECT_TRUE(near(pixel(Width / 2, Height / 2), {128, 128, 128, 255}, 4));
}

TEST_F(GlFrameTest, TheGuiPassDrawsTexturesOverTheSceneInDepthOrder) {
    Camera& camera = addCamera();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = Color::black();
    Texture white(1, 1);
    Gui& gui = render.gui();
    // GUI rectangles count from the top-left.
    gui.drawTexture({0, 0, 20, 20}, white, Color::green(), 0, {}, 0);
    gui.drawTexture({0, 0, 20, 20}, white, Color::red(), 0, {}, 1); // deeper: behind
    frames(1);
    EXPECT_TRUE(near(pixel(10, Height - 10), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(10, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(gui.items().empty()) << "the queue is emptied after drawing";
}

TEST_F(GlFrameTest, DrawingLeavesTheVisibilityEventsOfAHeadlessRun) {
    // The same moves in a headless world and in this drawn one must hear the same calls.
    addCamera();
    MeshRenderer& box = addBox("Box", {0, 0, 5});
    World headless;
    RenderSystem headlessRender(headless);
    GameObject& cam = headless.createObject("Camera");
    cam.addComponent<Camera>();
    GameObject& twin = headless.createObject("Box");
    twin.transform().setPosition({0, 0, 5});
    std::vector<std::string> headlessEvents;
    twin.addComponent<VisibilityLog>()->log = &headlessEvents;
    twin.addComponent<MeshRenderer>();

    const Vector3 path[] = {{0, 0, 5}, {0, 0, -5}, {20, 0, 5}, {1, 0, 5}, {0, 0, 5}, {0, 30, 1}};
    for (Vector3 p : path) {
        box.transform().setPosition(p);
        twin.transform().setPosition(p);
        frames(1);
        headless.frame(1.0 / 60.0);
    }
    EXPECT_EQ(events, headlessEvents);
    EXPECT_THAT(events, ::testing::ElementsAre("Box:visible", "Box:invisible", "Box:visible",
                                               "Box:invisible"));
}

} // namespace
} // namespace vyr::test
