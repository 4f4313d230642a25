// Rect transforms laid out on canvases: anchors, pivots and sizes at two screen sizes, canvas
// scaling, turns and scales, and the on-demand queries agreeing with the frame's layout pass.

#include "UiTestSupport.h"

#include <ostream>

namespace vyr {
namespace {

// Builds small canvases through the fixture, then compares the screen corners that RectTransform
// reports with expected pixels. AnchorLayout runs each row of layoutCases at 1280 × 720 and again
// after a resize, while the LayoutTest cases cover canvas scaling, nesting, turns, scales and the
// setters. Unturned rects go through screenRectOf and expectRect; turned ones are checked point by
// point. Screen y grows upwards from the bottom left. Except for the test that calls frame(), the
// queries run straight after the fields are written, so they must work without a layout pass.
struct LayoutCase {
    const char* name;
    // Anchors are shares of the parent's rect, size is added to the span between them, and
    // position offsets the pivot from the anchor point. With anchors 0 and 1 and a size of -20,
    // the width is 1280 - 20 = 1260, and the middle pivot leaves 10 on each side.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect at720;  // screen pixels at 1280 × 720
    Rect at1080; // screen pixels at 1920 × 1080 (the canvas scales by 1.5)
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

const LayoutCase layoutCases[] = {
    {.name = "StretchedWithMarginsFollowsTheScreen",
     .anchorMin = {0, 0},
     .anchorMax = {1, 1},
     .pivot = {0.5f, 0.5f},
     .position = {0, 0},
     .size = {-20, -40},
     .at720 = {10, 20, 1260, 680},
     .at1080 = {15, 30, 1890, 1020}},
    {.name = "BottomLeftCornerKeepsItsOffset",
     .anchorMin = {0, 0},
     .anchorMax = {0, 0},
     .pivot = {0, 0},
     .position = {10, 20},
     .size = {100, 50},
     .at720 = {10, 20, 100, 50},
     .at1080 = {15, 30, 150, 75}},
    {.name = "TopRightCornerHangsFromTheCorner",
     .anchorMin = {1, 1},
     .anchorMax = {1, 1},
     .pivot = {1, 1},
     .position = {-10, -10},
     .size = {200, 100},
     .at720 = {1070, 610, 200, 100},
     .at1080 = {1605, 915, 300, 150}},
    {.name = "CentredStaysCentred",
     .anchorMin = {0.5f, 0.5f},
     .anchorMax = {0.5f, 0.5f},
     .pivot = {0.5f, 0.5f},
     .position = {0, 0},
     .size = {300, 200},
     .at720 = {490, 260, 300, 200},
     .at1080 = {735, 390, 450, 300}},
    {.name = "CentreAnchorWithATopLeftPivot",
     .anchorMin = {0.5f, 0.5f},
     .anchorMax = {0.5f, 0.5f},
     .pivot = {0, 1},
     .position = {20, 0},
     .size = {100, 100},
     .at720 = {660, 260, 100, 100},
     .at1080 = {990, 390, 150, 150}},
    {.name = "TopBarStretchesAcross",
     .anchorMin = {0, 1},
     .anchorMax = {1, 1},
     .pivot = {0.5f, 1},
     .position = {0, 0},
     .size = {0, 80},
     .at720 = {0, 640, 1280, 80},
     .at1080 = {0, 960, 1920, 120}},
};

class AnchorLayout : public test::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Takes corner 0 as the bottom left and corner 2 as the top right, which holds for unturned rects.
// A 200 × 100 rect turned a quarter about (640, 360) would give a minimum x of 690 and a maximum
// of 590.
Rect screenRectOf(const RectTransform& rt) {
    Vector2 c[4];
    rt.screenCorners(c);
    return Rect::minMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
}

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_P(AnchorLayout, PlacesTheRectOnBothScreens) {
    const LayoutCase& c = GetParam();
    GameObject& canvasObject = makeCanvas();
    Canvas& canvas = *canvasObject.getComponent<Canvas>();
    canvas.uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    // Equal to the first screen, so the scale there is 1 and at720 can be read as canvas units.
    canvas.referenceResolution = {1280, 720};
    GameObject& o = makeRect("Widget", canvasObject, c.position, c.size, c.anchorMin, c.anchorMax);
    RectTransform& rt = *o.getComponent<RectTransform>();
    rt.pivot = c.pivot;

    expectRect(screenRectOf(rt), c.at720);
    // Nothing but the screen changes between the two checks, so a canvas size or scale kept from
    // the first query would fail the second.
    Screen::setSize(1920, 1080);
    expectRect(screenRectOf(rt), c.at1080);
}

// GoogleTest puts this string in the test's name, so row names must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Layout, AnchorLayout, ::testing::ValuesIn(layoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

using LayoutTest = test::UiTest;

// Position, anchors and pivot are all zero, which pins the corner to the origin and leaves the
// factor visible in the size alone: 100 × 50 units become 200 × 100 pixels.
TEST_F(LayoutTest, AConstantPixelSizeCanvasMultipliesEveryUnit) {
    GameObject& c = makeCanvas();
    c.getComponent<Canvas>()->scaleFactor = 2;
    GameObject& o = makeRect("Box", c, {0, 0}, {100, 50}, {0, 0}, {0, 0});
    o.getComponent<RectTransform>()->pivot = {0, 0};
    expectRect(screenRectOf(*o.getComponent<RectTransform>()), {0, 0, 200, 100});
    // The canvas is half the screen's pixels wide in units.
    EXPECT_FLOAT_EQ(c.getComponent<Canvas>()->rootRect().width, 640);
}

// The width ratio is 1600 / 800 = 2 and the height ratio 900 / 600 = 1.5. A match of 1 takes the
// height's alone; a match of 0.5 gives about 1.732, which the tolerance tells apart from the plain
// average of 1.75.
TEST_F(LayoutTest, MatchingTheHeightScalesByTheHeightRatio) {
    GameObject& c = makeCanvas();
    Canvas& canvas = *c.getComponent<Canvas>();
    canvas.uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {800, 600};
    canvas.matchWidthOrHeight = 1;
    Screen::setSize(1600, 900);
    EXPECT_FLOAT_EQ(canvas.pixelsPerUnit(), 1.5f);
    canvas.matchWidthOrHeight = 0.5f;
    // Half way in log space: sqrt(2 × 1.5).
    EXPECT_NEAR(canvas.pixelsPerUnit(), std::sqrt(3.0f), 1e-5f);
}

TEST_F(LayoutTest, ChildrenAnchorToTheirParentsRect) {
    GameObject& c = makeCanvas();
    GameObject& panel = makeRect("Panel", c, {100, 0}, {400, 200});
    // Stretched over the right half of the panel, 10 units in from each edge.
    GameObject& half = makeRect("Half", panel, {0, 0}, {-20, -20}, {0.5f, 0}, {1, 1});
    // The panel's centre is at 740, so it spans x 540 .. 940 and y 260 .. 460. Its right half
    // starts at 740; taking 20 off each size around the middle leaves 750 .. 930 by 270 .. 450.
    expectRect(screenRectOf(*half.getComponent<RectTransform>()), {750, 270, 180, 180});
}

TEST_F(LayoutTest, AnObjectWithoutARectTakesItsParentsRect) {
    GameObject& c = makeCanvas();
    GameObject& panel = makeRect("Panel", c, {0, 0}, {400, 200});
    GameObject& group = world.createObject("Group", &panel.transform());
    // Full anchors with no size or offset copy the parent's rect exactly, so this shows what came
    // through the group: the panel's 400 × 200 from (440, 260).
    GameObject& inner = makeRect("Inner", group, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    expectRect(screenRectOf(*inner.getComponent<RectTransform>()), {440, 260, 400, 200});
}

TEST_F(LayoutTest, ATurnedParentTurnsItsChildrenAboutItsPivot) {
    GameObject& c = makeCanvas();
    GameObject& needle = makeRect("Needle", c, {0, 0}, {200, 100});
    needle.transform().setLocalEulerAngles({0, 0, 90});
    GameObject& tip = makeRect("Tip", needle, {100, 0}, {10, 10});
    // A quarter turn counter-clockwise: +x of the needle points up the screen.
    const Vector2 tipCentre = tip.getComponent<RectTransform>()->screenCenter();
    // The tip's offset (100, 0) turns into (0, 100), added to the needle's pivot at (640, 360).
    EXPECT_NEAR(tipCentre.x, 640, 1e-3f);
    EXPECT_NEAR(tipCentre.y, 460, 1e-3f);
    Vector2 corners[4];
    needle.getComponent<RectTransform>()->screenCorners(corners);
    // Corners keep their local order when turned: (-100, -50) becomes (50, -100), so corner 0 is
    // now at the lower right on the screen.
    EXPECT_NEAR(corners[0].x, 690, 1e-3f); // local bottom-left (-100, -50)
    EXPECT_NEAR(corners[0].y, 260, 1e-3f);
}

TEST_F(LayoutTest, ScaleStretchesAboutThePivot) {
    GameObject& c = makeCanvas();
    GameObject& bar = makeRect("Shift Bar", c, {0, 0}, {200, 20}, {0.5f, 0.5f}, {0.5f, 0.5f});
    bar.getComponent<RectTransform>()->pivot = {0, 0.5f};
    bar.transform().setLocalScale({0.25f, 1, 1});
    // The pivot is the middle of the left edge, so x stays at 640 while the width shrinks to 200 ×
    // 0.25 = 50. With a centred pivot the bar would start at 615.
    expectRect(screenRectOf(*bar.getComponent<RectTransform>()), {640, 350, 50, 20});
}

TEST_F(LayoutTest, TheFramesPassAgreesWithTheOnDemandQueries) {
    GameObject& c = makeCanvas();
    GameObject& panel = makeRect("Panel", c, {30, -40}, {300, 200});
    panel.transform().setLocalEulerAngles({0, 0, 30});
    GameObject& child = makeRect("Child", panel, {10, 10}, {-50, -50}, {0, 0}, {1, 1});
    frames(1);
    const RectTransform& rt = *child.getComponent<RectTransform>();
    const Rect onDemand = rt.rect();
    expectRect(rt.laidOutRect(), onDemand);
    const Vector2 a = rt.laidOutToScreen().apply({1, 2});
    const Vector2 b = rt.localToScreen().apply({1, 2});
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(LayoutTest, AKnobPutUnderTheFingerOfAScaledCanvasLandsThere) {
    GameObject& c = makeCanvas();
    c.getComponent<Canvas>()->scaleFactor = 2;
    GameObject& pad = makeRect("Pad", c, {-200, -100}, {200, 200});
    pad.transform().setLocalEulerAngles({0, 0, 30});
    GameObject& knob = makeRect("Knob", pad, {0, 0}, {50, 50});
    RectTransform& rt = *knob.getComponent<RectTransform>();
    // The setter has to undo the canvas scale and the pad's turn. The pad's centre is at (240,
    // 160) pixels, so the target is (60, 40) pixels away, or (30, 20) units before turning back by
    // 30 degrees.
    rt.setScreenPosition({300, 200});
    EXPECT_NEAR(rt.screenPosition().x, 300, 1e-3f);
    EXPECT_NEAR(rt.screenPosition().y, 200, 1e-3f);
}

TEST_F(LayoutTest, SettingASizeWithTheAnchorsKeepsTheStretch) {
    GameObject& c = makeCanvas();
    GameObject& content = makeRect("Content", c, {0, 0}, {0, 0}, {0, 0}, {0.5f, 1});
    RectTransform& rt = *content.getComponent<RectTransform>();
    rt.setSizeWithCurrentAnchors(0, 2160);
    // The anchors already span half of 1280, so sizeDelta holds just the rest, 1520. Storing 2160
    // there would make the rect 2800 wide.
    EXPECT_FLOAT_EQ(rt.sizeDelta.x, 2160 - 640);
    EXPECT_FLOAT_EQ(rt.rect().width, 2160);
}

} // namespace
} // namespace vyr
