// The scripts' pointer commands: they press through the input at the widget's screen position,
// so what a player could not press (hidden, covered, inactive, inert) they cannot either.

#include "UiTestSupport.h"

#include "platform/ui/Slider.h"

namespace vyr {
namespace {

// Sends script commands to the UI's script runner and watches the message, the button state and
// the recorded clicks. A command is queued by run and carried out by later frames, so tests step
// frames before they look at the result. Two outcomes are kept apart: a command that misses its
// widget is accepted and says so in its message, whereas one that is refused returns false and
// sends nothing.
class PointerScriptTest : public test::UiTest {
protected:
    // Both outcomes fill message: with the action and its point when accepted, with the reason or
    // the usage when refused.
    bool run(std::vector<std::string> args) { return ui->script().command(args, message); }
    std::string message;
};

TEST_F(PointerScriptTest, AClickPressesAndReleasesOverTheWidget) {
    GameObject& c = makeCanvas();
    makeButton("Accept", c, {200, -100});
    ASSERT_TRUE(run({"click", "Canvas/Accept"})) << message;
    EXPECT_EQ(message, "click Canvas/Accept at (840, 260)");
    frames(1);
    EXPECT_TRUE(clicks.empty()) << "pressed this frame, released the next";
    frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Accept"});
    EXPECT_TRUE(ui->script().idle());
}

TEST_F(PointerScriptTest, PressHoldsUntilRelease) {
    GameObject& c = makeCanvas();
    Button& b = makeButton("Gas", c, {0, 0});
    ASSERT_TRUE(run({"press", "Canvas/Gas"}));
    frames(3);
    EXPECT_TRUE(b.isPressed());
    ASSERT_TRUE(run({"release", "Canvas/Gas"}));
    frames(1);
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(clicks, std::vector<std::string>{"Gas"});
}

TEST_F(PointerScriptTest, AHiddenButtonIsMissedLikeAFingerWouldMissIt) {
    GameObject& c = makeCanvas();
    GameObject& panel = makeRect("Shop", c, {0, 0}, {400, 400});
    panel.addComponent<PanelGroup>()->hide();
    makeButton("Buy", panel, {0, 0});
    // True although the button cannot be hit: the press is still sent and finds nothing.
    ASSERT_TRUE(run({"click", "Canvas/Shop/Buy"}));
    EXPECT_EQ(message, "click Canvas/Shop/Buy at (640, 360), where nothing takes the touch");
    frames(3);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerScriptTest, ACoveredButtonIsMissedAndTheCoverIsNamed) {
    GameObject& c = makeCanvas();
    makeButton("Under", c, {0, 0});
    // Made after the button, so it lies on top, and its 500 × 500 covers the button's centre.
    makeImage("Popup", c, {0, 0}, {500, 500});
    ASSERT_TRUE(run({"click", "Canvas/Under"}));
    EXPECT_EQ(message, "click Canvas/Under at (640, 360), where \"Canvas/Popup\" takes the touch");
    frames(3);
    EXPECT_TRUE(clicks.empty());
}

struct RefusedCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

// Arguments are checked before the object is looked up: the drag rows name the inactive
// Canvas/Gone, yet expect the usage text and not "is not shown". The distant widget's x is 640 +
// 2000 = 2640.
const RefusedCase refusedCases[] = {
    {.name = "NoSuchObject",
     .args = {"click", "Canvas/Nope"},
     .message = "click: no object at \"Canvas/Nope\""},
    {.name = "AnInactiveWidget",
     .args = {"click", "Canvas/Gone"},
     .message = "click: \"Canvas/Gone\" is not shown (inactive)"},
    {.name = "AWidgetOffTheScreen",
     .args = {"press", "Canvas/Far"},
     .message = "press: \"Canvas/Far\" is off the screen at (2640, 360)"},
    {.name = "AnObjectOnNoCanvas",
     .args = {"release", "Loose"},
     .message = "release: \"Loose\" is not on a canvas"},
    {.name = "ADragWithoutItsNumbers",
     .args = {"drag", "Canvas/Gone", "10"},
     .message = "usage: drag <path> <dx> <dy> <seconds>"},
    {.name = "ANegativeDragTime",
     .args = {"drag", "Canvas/Gone", "10", "0", "-1"},
     .message = "usage: drag <path> <dx> <dy> <seconds>"},
    {.name = "AClickOfTwoThings", .args = {"click", "A", "B"}, .message = "usage: click <path>"},
};

class PointerScriptRefusal : public PointerScriptTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(PointerScriptRefusal, SendsNothing) {
    GameObject& c = makeCanvas();
    // One object for each refusal that depends on the scene: inactive, off the screen, and on no
    // canvas.
    makeButton("Gone", c, {0, 0}).gameObject().setActive(false);
    makeButton("Far", c, {2000, 0});
    world.createObject("Loose");
    EXPECT_FALSE(run(GetParam().args));
    EXPECT_EQ(message, GetParam().message);
    // Gives anything wrongly queued time to reach a button before the checks.
    frames(3);
    EXPECT_TRUE(ui->script().idle());
    EXPECT_TRUE(clicks.empty());
}

INSTANTIATE_TEST_SUITE_P(PointerScript, PointerScriptRefusal, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerScriptTest, ADragMovesOverItsSecondsOfRealTimeEvenInThePause) {
    GameObject& c = makeCanvas();
    GameObject& bar = makeImage("Steering", c, {0, 0}, {400, 20});
    Slider& s = *bar.addComponent<Slider>();
    world.time().setTimeScale(0);
    ASSERT_TRUE(run({"drag", "Canvas/Steering", "100", "0", "0.5"}));
    frames(1, 0.25); // pressed at the centre
    EXPECT_FLOAT_EQ(s.value, 0.5f);
    frames(1, 0.25); // half way
    EXPECT_FLOAT_EQ(s.value, 0.625f);
    frames(3, 0.25);
    EXPECT_FLOAT_EQ(s.value, 0.75f);
    EXPECT_TRUE(ui->script().idle());
    EXPECT_FALSE(ui->events().pointer(PointerEventData::MousePointerId)) << "released";
}

TEST_F(PointerScriptTest, CommandsRunOneAfterAnother) {
    GameObject& c = makeCanvas();
    makeButton("One", c, {-200, 0});
    makeButton("Two", c, {200, 0});
    ASSERT_TRUE(run({"click", "Canvas/One"}));
    // Queued before the first click has run. A click needs two frames, so the six below leave room
    // for both, and the order of the names shows they did not overlap.
    ASSERT_TRUE(run({"click", "Canvas/Two"}));
    frames(6);
    EXPECT_EQ(clicks, (std::vector<std::string>{"One", "Two"}));
}

} // namespace
} // namespace vyr
