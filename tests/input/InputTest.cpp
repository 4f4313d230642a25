#include "platform/input/Input.h"

#include "InputTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace vyr {
namespace {

namespace ev = input_event;
using test::settingsFrom;

// The length of a test frame in seconds; the smoothing values expected below are rates multiplied
// by it.
constexpr float dt = 0.1f;

class InputTest : public ::testing::Test {
protected:
    // Pushes the events in the given order and starts one frame with them. Called without events
    // it just lets time pass, which is how edges expire and smoothing continues.
    void frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events)
            input.push(e);
        input.beginFrame(dt);
    }

    test::LogCapture log;
    Input input;
};

TEST_F(InputTest, AHeldKeyHasOneDownEdgeThenOneUpEdge) {
    frame({ev::KeyDown{Key::W}});
    EXPECT_TRUE(input.getKeyDown(Key::W));
    EXPECT_TRUE(input.getKey(Key::W));
    EXPECT_TRUE(input.anyKeyDown());

    // The key is already down, so a second press must neither raise a new edge nor count for
    // anyKeyDown.
    frame({ev::KeyDown{Key::W}}); // auto-repeat or a duplicate press
    EXPECT_FALSE(input.getKeyDown(Key::W));
    EXPECT_TRUE(input.getKey(Key::W));
    EXPECT_TRUE(input.anyKey());
    EXPECT_FALSE(input.anyKeyDown());

    frame({ev::KeyUp{Key::W}});
    EXPECT_TRUE(input.getKeyUp(Key::W));
    EXPECT_FALSE(input.getKey(Key::W));

    frame();
    EXPECT_FALSE(input.getKeyUp(Key::W));
    EXPECT_FALSE(input.anyKey());
}

TEST_F(InputTest, AKeyTappedBetweenFramesIsDownThisFrameAndUpTheNext) {
    // Applying both events at once would leave the key up and hide the tap from code that polls.
    // The press therefore shows now, and the release is kept for the next frame.
    frame({ev::KeyDown{Key::Space}, ev::KeyUp{Key::Space}});
    EXPECT_TRUE(input.getKeyDown(Key::Space));
    EXPECT_TRUE(input.getKey(Key::Space));
    EXPECT_FALSE(input.getKeyUp(Key::Space));

    frame();
    EXPECT_FALSE(input.getKeyDown(Key::Space));
    EXPECT_FALSE(input.getKey(Key::Space));
    EXPECT_TRUE(input.getKeyUp(Key::Space));

    frame();
    EXPECT_FALSE(input.getKeyUp(Key::Space));
}

TEST_F(InputTest, ATapPressedAgainInTheSameFrameStaysHeld) {
    // The second press has to cancel the release held back from the tap. Otherwise the next frame
    // would report the key as up while the finger is still on it.
    frame({ev::KeyDown{Key::E}, ev::KeyUp{Key::E}, ev::KeyDown{Key::E}});
    frame();
    EXPECT_TRUE(input.getKey(Key::E));
    EXPECT_FALSE(input.getKeyUp(Key::E));
}

TEST_F(InputTest, MouseAndGamepadButtonsAreKeysToo) {
    // Pointer button 1 is the same thing as Key::Mouse1 and gamepad buttons have keys of their
    // own, so both can be bound wherever a key can. The pointer event also sets the mouse
    // position.
    frame({ev::PointerDown{1, {10, 20}}, ev::GamepadButtonDown{GamepadButton::Start}});
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_TRUE(input.getKeyDown(Key::Mouse1));
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_TRUE(input.getKeyDown(Key::GamepadStart));
    EXPECT_EQ(input.mousePosition(), (Vector2{10, 20}));

    frame({ev::PointerUp{1, {12, 22}}, ev::GamepadButtonUp{GamepadButton::Start}});
    EXPECT_TRUE(input.getMouseButtonUp(1));
    EXPECT_TRUE(input.getKeyUp(Key::GamepadStart));
    EXPECT_FALSE(input.anyKey());
}

// No frame is started here: the recorder is called from push itself, so it sees events before they
// take effect.
TEST_F(InputTest, TheRecorderSeesEveryPushedEventInOrder) {
    std::vector<InputEvent> seen;
    input.setRecorder([&](const InputEvent& e) { seen.push_back(e); });
    input.push(ev::KeyDown{Key::A});
    input.push(ev::Scroll{2});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(std::get<ev::KeyDown>(seen[0]).key, Key::A);
    EXPECT_EQ(std::get<ev::Scroll>(seen[1]).delta, 2);
}

// Not valid JSON until SNAP is replaced by true or false. With frames of 0.1 s the axis rises by 2
// * 0.1 = 0.2 per frame and falls by 4 * 0.1 = 0.4.
constexpr const char* smoothedAxis = R"({"axes": [
    {"name": "Horizontal", "type": "keys", "positive": "D", "negative": "A",
     "sensitivity": 2, "gravity": 4, "dead": 0, "snap": SNAP}]})";

InputSettings smoothedSettings(bool snap) {
    std::string text = smoothedAxis;
    // 4 is the length of the word SNAP, which is replaced as a whole.
    text.replace(text.find("SNAP"), 4, snap ? "true" : "false");
    return settingsFrom(text);
}

TEST_F(InputTest, AKeyAxisRisesAtSensitivityAndFallsAtGravity) {
    input.applySettings(smoothedSettings(false));
    const float rising[] = {0.2f, 0.4f, 0.6f};
    frame({ev::KeyDown{Key::D}});
    for (float expected : rising) {
        EXPECT_NEAR(input.getAxis("Horizontal"), expected, 1e-5f);
        EXPECT_EQ(input.getAxisRaw("Horizontal"), 1);
        frame();
    }
    // The last frame() above already moved it to 0.8.
    frame({ev::KeyUp{Key::D}});
    // One frame of gravity: 0.8 - 0.4 = 0.4. The raw value ignores smoothing and is 0 at once.
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.4f, 1e-5f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 0);
    frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.0f, 1e-5f);
    // A further frame has to stay at exactly 0; falling on by another 0.4 would send the axis
    // negative with no key held.
    frame();
    EXPECT_EQ(input.getAxis("Horizontal"), 0);
}

// Three frames of D reach 0.6, then A takes over. Without snap the axis moves back by one step to
// 0.6 - 0.2 = 0.4; with snap it is first set to 0 and then moves to -0.2.
TEST_F(InputTest, SnapDropsToZeroBeforeReversing) {
    for (bool snap : {false, true}) {
        SCOPED_TRACE(snap ? "snap" : "no snap");
        // A new Input for each round, so that the second does not start with keys and axis values
        // of the first.
        Input fresh;
        fresh.applySettings(smoothedSettings(snap));
        fresh.push(ev::KeyDown{Key::D});
        fresh.beginFrame(dt);
        fresh.beginFrame(dt);
        fresh.beginFrame(dt); // 0.6
        fresh.push(ev::KeyUp{Key::D});
        fresh.push(ev::KeyDown{Key::A});
        fresh.beginFrame(dt);
        EXPECT_NEAR(fresh.getAxis("Horizontal"), snap ? -0.2f : 0.4f, 1e-5f);
        EXPECT_EQ(fresh.getAxisRaw("Horizontal"), -1);
    }
}

TEST_F(InputTest, OppositeKeysTogetherCancelOut) {
    input.applySettings(smoothedSettings(false));
    frame({ev::KeyDown{Key::D}, ev::KeyDown{Key::A}});
    EXPECT_EQ(input.getAxis("Horizontal"), 0);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 0);
}

TEST_F(InputTest, InvertAndDeadZoneApplyToKeyAxes) {
    input.applySettings(settingsFrom(R"({"axes": [
        {"name": "Turn", "type": "keys", "positive": "E", "negative": "Q", "sensitivity": 2,
         "dead": 0.3, "invert": true}]})"));
    frame({ev::KeyDown{Key::E}});
    EXPECT_EQ(input.getAxis("Turn"), 0); // -0.2 is inside the dead zone
    // The raw value is inverted but passes by the dead zone, so it is -1 while the smoothed one
    // still reads 0.
    EXPECT_EQ(input.getAxisRaw("Turn"), -1);
    frame();
    // Key axes are cut off inside the dead zone but not rescaled beyond it: -0.4 stays -0.4. The
    // gamepad formula would give about -0.14.
    EXPECT_NEAR(input.getAxis("Turn"), -0.4f, 1e-5f);
}

// A held key and a stick value with the smoothed and raw results expected after one frame;
// Key::None means that no key is pressed.
struct LargestCase {
    const char* name;
    Key held;
    float pad;
    float axis;
    float raw;
};

// "Horizontal" from the keyboard (fast, except Slow which takes a frame per 0.2) and LeftX.
const LargestCase largestCases[] = {
    {.name = "PadAlone", .held = Key::None, .pad = 0.5f, .axis = 0.5f, .raw = 0.5f},
    {.name = "KeyOutweighsPad", .held = Key::D, .pad = -0.5f, .axis = 1, .raw = 1},
    {.name = "NegativeKeyOutweighsPad", .held = Key::A, .pad = 0.3f, .axis = -1, .raw = -1},
    {.name = "PadOutweighsIdleKeys", .held = Key::None, .pad = -0.9f, .axis = -0.9f, .raw = -0.9f},
    {.name = "SmoothedAndRawPickSeparately", .held = Key::L, .pad = 0.5f, .axis = 0.5f, .raw = 1},
};

// Several bindings of one name are not added up: the one furthest from 0 wins, sign included.
// Smoothed and raw values are compared separately. L reaches just 0.2 in its first frame, so the
// pad's 0.5 wins the smoothed value, while L's raw 1 wins the other.
class LargestMagnitudeWins : public ::testing::TestWithParam<LargestCase> {};

TEST_P(LargestMagnitudeWins, AcrossKeyboardAndGamepad) {
    const LargestCase& c = GetParam();
    Input input;
    // A sensitivity of 1000 takes A and D to full deflection within the single frame, and a dead
    // zone of 0 lets the stick value through unchanged.
    input.applySettings(settingsFrom(R"({"axes": [
        {"name": "Horizontal", "type": "keys", "positive": "D", "negative": "A",
         "sensitivity": 1000},
        {"name": "Horizontal", "type": "keys", "positive": "L", "sensitivity": 2},
        {"name": "Horizontal", "type": "gamepad", "axis": "LeftX", "dead": 0}]})"));
    if (c.held != Key::None)
        input.push(ev::KeyDown{c.held});
    input.push(ev::GamepadAxisMotion{GamepadAxis::LeftX, c.pad});
    input.beginFrame(dt);
    EXPECT_NEAR(input.getAxis("Horizontal"), c.axis, 1e-5f);
    EXPECT_NEAR(input.getAxisRaw("Horizontal"), c.raw, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Input, LargestMagnitudeWins, ::testing::ValuesIn(largestCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeadZoneCase {
    const char* name;
    float pad;
    float expected;
};

const DeadZoneCase deadZoneCases[] = {
    {.name = "InsideReadsZero", .pad = 0.15f, .expected = 0},
    {.name = "JustPastStartsNearZero", .pad = 0.21f, .expected = 0.0125f},
    {.name = "HalfwayRescales", .pad = 0.6f, .expected = 0.5f},
    {.name = "FullStaysFull", .pad = -1, .expected = -1},
};

class GamepadDeadZone : public ::testing::TestWithParam<DeadZoneCase> {};

TEST_P(GamepadDeadZone, RescalesTheStickPastIt) {
    Input input;
    input.applySettings(settingsFrom(R"({"axes": [
        {"name": "Steer", "type": "gamepad", "axis": "LeftX", "dead": 0.2}]})"));
    input.push(ev::GamepadAxisMotion{GamepadAxis::LeftX, GetParam().pad});
    input.beginFrame(dt);
    EXPECT_NEAR(input.getAxis("Steer"), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Input, GamepadDeadZone, ::testing::ValuesIn(deadZoneCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One button with three sources: a key, a mouse button as its alternative, and a trigger that
// counts as pressed past half its travel.
constexpr const char* fireSettings = R"({"axes": [
    {"name": "Fire1", "type": "keys", "positive": "LeftControl", "altPositive": "Mouse0"},
    {"name": "Fire1", "type": "gamepad", "axis": "RightTrigger", "threshold": 0.5}]})";

TEST_F(InputTest, AButtonIsHeldWhileAnyOfItsKeysIs) {
    input.applySettings(settingsFrom(fireSettings));
    frame({ev::KeyDown{Key::LeftControl}});
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_TRUE(input.getButton("Fire1"));

    // The mouse takes over in the very frame the key is released. Edges belong to the button as a
    // whole, which was held before and still is, so neither may fire.
    frame({ev::PointerDown{0, {5, 5}}, ev::KeyUp{Key::LeftControl}});
    EXPECT_FALSE(input.getButtonDown("Fire1")) << "still held through the mouse";
    EXPECT_FALSE(input.getButtonUp("Fire1"));
    EXPECT_TRUE(input.getButton("Fire1"));

    frame({ev::PointerUp{0, {5, 5}}});
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    EXPECT_FALSE(input.getButton("Fire1"));
}

TEST_F(InputTest, ATriggerPressesAButtonOnlyPastItsThreshold) {
    input.applySettings(settingsFrom(fireSettings));
    frame({ev::GamepadAxisMotion{GamepadAxis::RightTrigger, 0.4f}});
    EXPECT_FALSE(input.getButton("Fire1"));

    frame({ev::GamepadAxisMotion{GamepadAxis::RightTrigger, 0.6f}});
    EXPECT_TRUE(input.getButtonDown("Fire1"));

    // Moving further past the threshold is not a new press; the next down edge needs the trigger
    // to drop below 0.5 first.
    frame({ev::GamepadAxisMotion{GamepadAxis::RightTrigger, 0.9f}});
    EXPECT_TRUE(input.getButton("Fire1"));
    EXPECT_FALSE(input.getButtonDown("Fire1"));

    frame({ev::GamepadAxisMotion{GamepadAxis::RightTrigger, 0.2f}});
    EXPECT_TRUE(input.getButtonUp("Fire1"));
}

constexpr const char* mouseSettings = R"({"axes": [
    {"name": "Mouse X", "type": "mouse", "axis": "X", "sensitivity": 0.1},
    {"name": "Mouse Y", "type": "mouse", "axis": "Y", "sensitivity": 0.1},
    {"name": "Mouse ScrollWheel", "type": "mouse", "axis": "Wheel"}]})";

TEST_F(InputTest, MouseAxesReadThisFramesMotionTimesSensitivity) {
    input.applySettings(settingsFrom(mouseSettings));
    // There is no earlier position to measure from, so taking 100 as a movement would make the
    // view jump at the start.
    frame({ev::PointerMove{{100, 100}}});
    EXPECT_EQ(input.getAxis("Mouse X"), 0) << "the first position is not a motion";

    frame({ev::PointerMove{{120, 90}}, ev::PointerMove{{130, 95}}, ev::MouseMotion{{5, 5}},
           ev::Scroll{-1}});
    // Pointer travel and relative motion add up: x is 130 - 100 + 5 = 35, times 0.1 gives 3.5; y
    // is 95 - 100 + 5 = 0. The frame time does not enter into it.
    EXPECT_NEAR(input.getAxis("Mouse X"), 3.5f, 1e-5f);
    EXPECT_NEAR(input.getAxis("Mouse Y"), 0.0f, 1e-5f);
    EXPECT_EQ(input.mouseDelta(), (Vector2{35, 0}));
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), -1);
    EXPECT_EQ(input.mouseScrollDelta().y, -1);
    EXPECT_EQ(input.mousePosition(), (Vector2{130, 95}));

    // Motion and wheel belong to one frame and fall back to 0 when nothing new arrives, unlike the
    // position.
    frame();
    EXPECT_EQ(input.getAxis("Mouse X"), 0);
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputTest, AClickElsewhereIsNotAMouseMotion) {
    input.applySettings(settingsFrom(mouseSettings));
    frame({ev::PointerMove{{10, 10}}});
    // The press moves the position by 490, which would read as 49 on the axis if it counted as
    // motion.
    frame({ev::PointerDown{0, {500, 300}}});
    EXPECT_EQ(input.getAxis("Mouse X"), 0);
    EXPECT_EQ(input.mousePosition(), (Vector2{500, 300}));
}

TEST_F(InputTest, AnOverrideHoldsTheAxisUntilCleared) {
    input.applySettings(smoothedSettings(false));
    // The override beats the held D and shows at once in both values, without smoothing. It also
    // outlasts the frame in which it was pushed.
    frame({ev::AxisOverride{"Horizontal", -0.5f}, ev::KeyDown{Key::D}});
    EXPECT_EQ(input.getAxis("Horizontal"), -0.5f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), -0.5f);
    frame();
    EXPECT_EQ(input.getAxis("Horizontal"), -0.5f);

    frame({ev::AxisClear{"Horizontal"}});
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 1) << "back to the held key";
}

TEST_F(InputTest, AnUnknownNameReadsZeroAndIsLoggedOnce) {
    input.applySettings(smoothedSettings(false));
    frame({ev::AxisOverride{"Sideways", 1}});
    EXPECT_EQ(input.getAxis("Sideways"), 0);
    EXPECT_FALSE(input.getButton("Sideways"));
    EXPECT_FALSE(input.hasAxis("Sideways"));
    EXPECT_TRUE(input.hasAxis("Horizontal"));
    EXPECT_EQ(log.count("\"Sideways\"", log::Level::Warning), 1);
}

TEST_F(InputTest, AnAxisIdReadsLikeItsNameAndSurvivesARemap) {
    // An id can be taken before its axis is defined, and the index stays the same once settings
    // arrive. Callers can therefore keep it instead of looking up the name each time.
    const AxisId early = input.axisId("Horizontal"); // resolved before any settings
    input.applySettings(smoothedSettings(false));
    const AxisId id = input.axisId("Horizontal");
    EXPECT_EQ(early.index, id.index);
    frame({ev::KeyDown{Key::D}});
    EXPECT_EQ(input.getAxis(id), input.getAxis("Horizontal"));
    EXPECT_EQ(input.getAxisRaw(id), 1);
    EXPECT_TRUE(input.getButtonDown(id));

    input.applySettings(settingsFrom(R"({"axes": [
        {"name": "Horizontal", "type": "keys", "positive": "L", "negative": "J"}]})"));
    // D is still held from before but no longer bound, so the old id now reads J alone, as -1.
    frame({ev::KeyDown{Key::J}});
    EXPECT_EQ(input.getAxisRaw(id), -1);
    // A default-made id refers to no axis and reads 0.
    EXPECT_EQ(input.getAxisRaw(AxisId{}), 0);
}

TEST_F(InputTest, TheInputAdvancesVirtualButtonEdges) {
    input.virtualInput().registerButton("Jump");
    input.virtualInput().setButtonDown("Jump");
    // beginFrame also moves the virtual buttons on, so their down edge lasts one frame like that
    // of a real key.
    frame();
    EXPECT_TRUE(input.virtualInput().getButtonDown("Jump"));
    frame();
    EXPECT_FALSE(input.virtualInput().getButtonDown("Jump"));
}

TEST_F(InputTest, ATouchGoesThroughItsPhasesOverFrames) {
    frame({ev::TouchBegin{0, {100, 100}}});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);

    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame merge into one change, from (100, 100) to (120, 90), which makes the
    // delta (20, -10).
    frame({ev::TouchMove{0, {110, 95}}, ev::TouchMove{0, {120, 90}}});
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).deltaPosition, (Vector2{20, -10}));
    EXPECT_EQ(input.getTouch(0).position, (Vector2{120, 90}));

    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.getTouch(0).deltaPosition, (Vector2{0, 0}));

    frame({ev::TouchEnd{0, {120, 90}}});
    // An ended touch stays in the list for one frame so that its last phase can be seen, and is
    // gone in the next.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);

    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, ATapBetweenFramesIsSeenAsBeganThenEnded) {
    // As with keys, the end of a quick tap waits for the next frame. Its position (52, 61) is kept
    // with it and shows up together with Ended.
    frame({ev::TouchBegin{3, {50, 60}}, ev::TouchEnd{3, {52, 61}}});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).fingerId, 3);

    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(0).position, (Vector2{52, 61}));

    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// getTouch takes a place in the list, not a finger id. Once finger 0 has been cancelled and
// dropped, finger 1 moves up to place 0, so code following a finger has to compare fingerId.
TEST_F(InputTest, FingersAreTrackedApartAndACancelIsNotAnEnd) {
    frame({ev::TouchBegin{0, {10, 10}}, ev::TouchBegin{1, {200, 200}}});
    frame({ev::TouchMove{1, {210, 200}}, ev::TouchCancel{0, {10, 10}}});
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);

    // A move for a finger that is no longer tracked is ignored; it must not start a new touch.
    frame({ev::TouchMove{0, {99, 99}}}); // the canceled finger is gone
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 1);
}

} // namespace
} // namespace vyr
