// Which widget a touch lands on: the topmost raycast target under it, by canvas order and then
// by drawing order, through panel groups that do not receive touches and past graphics that are
// not raycast targets; a press on a label reaches the button it belongs to.

#include "UiTestSupport.h"

namespace vyr {
namespace {

using HitTest = test::UiTest;

TEST_F(HitTest, TheLaterSiblingIsOnTopWhereTheyOverlap) {
    GameObject& c = makeCanvas();
    makeButton("Back", c, {0, 0}, {200, 200});
    // Back spans x 540 to 740 and Front 590 to 790. So 640 lies in both, and 560 only in Back.
    makeButton("Front", c, {50, 0}, {200, 200});
    click({640, 360}); // both
    click({560, 360}); // the back one only
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));
}

TEST_F(HitTest, AHigherSortingOrderWinsWhateverTheCreationOrder) {
    GameObject& top = makeCanvas("Top", 5);
    // The lower canvas is made last on purpose: if creation order decided, its button would win.
    GameObject& bottom = makeCanvas("Bottom", 0);
    makeButton("On Top", top, {0, 0});
    makeButton("Below", bottom, {0, 0});
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"On Top"});
}

TEST_F(HitTest, ACanvasInsideAnotherIsPartOfItsDrawingOrder) {
    GameObject& outer = makeCanvas("Outer", 0);
    GameObject& inner = makeRect("Inner", outer, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    // The nested canvas's order of 10 is not weighed against its parent's content. "Over It" comes
    // after Inner among the children of Outer, so it is drawn later and takes the click.
    inner.addComponent<Canvas>()->sortingOrder = 10;
    makeButton("Inside", inner, {0, 0});
    makeButton("Over It", outer, {0, 0});
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Over It"});
}

TEST_F(HitTest, CanvasesThatWokeBeforeTheServiceAreFound) {
    // The service is destroyed before the canvas exists, so it cannot learn of the canvas as it
    // wakes. The new one has to find it in the world when it is built or later.
    ui.reset();
    makeButton("Early", makeCanvas(), {0, 0});
    ui = std::make_unique<UiSystem>(world);
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Early"});
}

TEST_F(HitTest, APressOnALabelReachesItsButton) {
    GameObject& c = makeCanvas();
    Button& b = makeButton("Play", c, {0, 0}, {200, 60});
    // The label is drawn over its parent and is what the touch hits. It handles no clicks itself,
    // so the click passes up the hierarchy to the button.
    GameObject& label = makeImage("Label", b.gameObject(), {0, 0}, {180, 40});
    (void)label;
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(HitTest, GraphicsThatAreNotRaycastTargetsLetTouchesThrough) {
    GameObject& c = makeCanvas();
    makeButton("Under", c, {0, 0});
    GameObject& overlay = makeImage("Overlay", c, {0, 0}, {400, 400});
    // The overlay covers the button completely, and clearing this flag is all that lets the touch
    // reach what lies below.
    overlay.getComponent<Image>()->raycastTarget = false;
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(HitTest, AnImageWithoutAHandlerSwallowsTheTouch) {
    GameObject& c = makeCanvas();
    makeButton("Under", c, {0, 0});
    // The backdrop is a sibling of the button, not its child. The touch stops at the topmost
    // target and looks for a handler among that target's parents, never among the widgets behind
    // it.
    makeImage("Backdrop", c, {0, 0}, {400, 400});
    click({640, 360});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTest, InactiveAndDisabledWidgetsTakeNoTouches) {
    GameObject& c = makeCanvas();
    makeButton("Under", c, {0, 0});
    // Two ways to be out of play are stacked over the same button: a whole object switched off,
    // and an active object whose Image is disabled. Either one still taking touches would leave
    // clicks empty.
    makeImage("Gone", c, {0, 0}, {400, 400}).setActive(false);
    makeImage("Off", c, {0, 0}, {400, 400}).getComponent<Image>()->setEnabled(false);
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(HitTest, AReleaseOffTheButtonIsNoClick) {
    GameObject& c = makeCanvas();
    makeButton("A", c, {-200, 0});
    makeButton("B", c, {200, 0});
    mouseDown({440, 360});
    // A is centred at x 440 and B at 840. A press on one and a release on the other clicks
    // neither, and the second pair releases over empty space.
    mouseUp({840, 360});
    mouseDown({440, 360});
    mouseUp({1200, 700});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTest, ATurnedWidgetIsHitWhereItIsDrawn) {
    GameObject& c = makeCanvas();
    Button& b = makeButton("Tall", c, {0, 0}, {200, 40});
    // Unturned, the button spans x 540 to 740 and y 340 to 380. Turned a quarter it spans x 620 to
    // 660 and y 260 to 460, so each click below fits only one of the two.
    b.transform().setLocalEulerAngles({0, 0, 90});
    click({640, 440}); // 80 up: inside once turned
    click({720, 360}); // 80 right: inside only unturned
    EXPECT_EQ(clicks, std::vector<std::string>{"Tall"});
}

TEST_F(HitTest, TheRaycastListsEveryTargetTopmostFirst) {
    GameObject& c = makeCanvas();
    GameObject& a = makeImage("A", c, {0, 0}, {300, 300});
    GameObject& b = makeImage("B", a, {0, 0}, {100, 100});
    frames(1);
    std::vector<GameObject*> hits;
    ui->raycastAll({640, 360}, hits);
    EXPECT_EQ(hits, (std::vector<GameObject*>{&b, &a}));
}

TEST_F(HitTest, PointerPositionsInWindowPointsMeetWidgetsDrawnInPixels) {
    // A high-density screen: the window is 640 × 360 points over 1280 × 720 pixels.
    input.setScreenSize(640, 360);
    GameObject& c = makeCanvas();
    // The canvas centre is (640, 360) pixels, so this offset puts the button's centre at (100,
    // 60). Each point is two pixels wide, which turns the click at (50, 30) into that centre.
    makeButton("Corner", c, {-540, -300}, {100, 60});
    click({50, 30}); // points; the button's centre is at (100, 60) pixels
    EXPECT_EQ(clicks, std::vector<std::string>{"Corner"});
}

TEST_F(HitTest, TellsWhetherTheMouseIsOverAnythingThatTakesThePointer) {
    GameObject& c = makeCanvas();
    makeImage("Panel", c, {300, 0}, {100, 100});
    makeButton("Pause", c, {0, 0});
    makeImage("Overlay", c, {-300, 0}, {100, 100}).getComponent<Image>()->raycastTarget = false;
    const struct {
        Vector2 at;
        // In order: a plain image without a handler, which counts; the button; an image that is no
        // raycast target, which does not; and an empty spot.
        bool over;
    } cases[] = {{{940, 360}, true}, {{640, 360}, true}, {{340, 360}, false}, {{640, 650}, false}};
    for (const auto& c : cases) {
        mouseMove(c.at);
        EXPECT_EQ(ui->isMouseOverUi(), c.over) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(HitTest, TellsWhetherThePointerIsOverAButton) {
    GameObject& c = makeCanvas();
    Button& b = makeButton("Pause", c, {0, 0});
    makeImage("Label", b.gameObject(), {0, 0}, {20, 20});
    makeImage("Panel", c, {300, 0}, {100, 100});
    mouseMove({640, 360});
    EXPECT_TRUE(ui->isPointerOverButton());
    mouseMove({940, 360});
    EXPECT_FALSE(ui->isPointerOverButton());
    input.push(input_event::TouchBegin{3, {640, 360}});
    frames(1);
    EXPECT_TRUE(ui->isPointerOverButton()) << "a touch over the button counts";
}

TEST_F(HitTest, TouchesAreSeparatePointersThatWorkAtOnce) {
    GameObject& c = makeCanvas();
    makeButton("Left", c, {-300, 0});
    makeButton("Right", c, {300, 0});
    input.push(input_event::TouchBegin{0, {340, 360}});
    frames(1);
    input.push(input_event::TouchBegin{1, {940, 360}});
    frames(1);
    EXPECT_TRUE(ui->events().pointer(0));
    EXPECT_TRUE(ui->events().pointer(1));
    input.push(input_event::TouchEnd{1, {940, 360}});
    frames(1);
    input.push(input_event::TouchEnd{0, {340, 360}});
    frames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right", "Left"}));
}

TEST_F(HitTest, AFingerAlsoReportedAsTheMouseClicksOnce) {
    GameObject& c = makeCanvas();
    makeButton("Jump", c, {0, 0});
    input.push(input_event::TouchBegin{0, {640, 360}});
    input.push(input_event::PointerDown{0, {640, 360}});
    frames(1);
    input.push(input_event::TouchEnd{0, {640, 360}});
    input.push(input_event::PointerUp{0, {640, 360}});
    frames(1);
    frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Jump"});
}

TEST_F(HitTest, ACanceledTouchDoesNotClick) {
    GameObject& c = makeCanvas();
    makeButton("Buy", c, {0, 0});
    input.push(input_event::TouchBegin{0, {640, 360}});
    frames(1);
    input.push(input_event::TouchCancel{0, {640, 360}});
    frames(1);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(ui->events().pointer(0));
}

} // namespace
} // namespace vyr
