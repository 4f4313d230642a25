#include "platform/input/InputScript.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace vyr {
namespace {

namespace ev = input_event;
using nlohmann::json;

// One step and the event it stands for; the pair is used in both directions, so the step has to be
// written exactly as the writer produces it.
struct RoundTripCase {
    const char* name;
    const char* step;
    InputEvent event;
};

// The whole JSON value is compared, so a missing or extra field fails: TouchEnd shows that the id
// is written even when it is 0, the value a reader would assume anyway. The fractions used, such
// as 0.5 and 2.25, are exact in binary. One like 0.1 would differ between the event's float and
// the double that JSON parsing yields.
const RoundTripCase roundTripCases[] = {
    {.name = "KeyDown", .step = R"({"keyDown": "W"})", .event = ev::KeyDown{Key::W}},
    {.name = "KeyUp", .step = R"({"keyUp": "BackQuote"})", .event = ev::KeyUp{Key::BackQuote}},
    {.name = "AxisOverride",
     .step = R"({"axis": "Horizontal", "value": 0.5})",
     .event = ev::AxisOverride{"Horizontal", 0.5f}},
    {.name = "AxisClear",
     .step = R"({"axisClear": "Mouse ScrollWheel"})",
     .event = ev::AxisClear{"Mouse ScrollWheel"}},
    {.name = "PointerDown",
     .step = R"({"pointerDown": [640.5, 20], "button": 1})",
     .event = ev::PointerDown{1, {640.5f, 20}}},
    {.name = "PointerMove", .step = R"({"pointerMove": [3, 4]})", .event = ev::PointerMove{{3, 4}}},
    {.name = "PointerUp",
     .step = R"({"pointerUp": [3, 4], "button": 2})",
     .event = ev::PointerUp{2, {3, 4}}},
    {.name = "MouseMove",
     .step = R"({"mouseMove": [-5, 2.25]})",
     .event = ev::MouseMotion{{-5, 2.25f}}},
    {.name = "Scroll", .step = R"({"scroll": -1.5})", .event = ev::Scroll{-1.5f}},
    {.name = "TouchBegin",
     .step = R"({"touchBegin": [100, 200], "id": 2})",
     .event = ev::TouchBegin{2, {100, 200}}},
    {.name = "TouchMove",
     .step = R"({"touchMove": [101, 201], "id": 2})",
     .event = ev::TouchMove{2, {101, 201}}},
    {.name = "TouchEnd",
     .step = R"({"touchEnd": [102, 202], "id": 0})",
     .event = ev::TouchEnd{0, {102, 202}}},
    {.name = "TouchCancel",
     .step = R"({"touchCancel": [1, 2], "id": 1})",
     .event = ev::TouchCancel{1, {1, 2}}},
    {.name = "GamepadAxis",
     .step = R"({"gamepadAxis": "LeftY", "value": -1})",
     .event = ev::GamepadAxisMotion{GamepadAxis::LeftY, -1}},
    {.name = "GamepadButtonDown",
     .step = R"({"gamepadButtonDown": "RightShoulder"})",
     .event = ev::GamepadButtonDown{GamepadButton::RightShoulder}},
    {.name = "GamepadButtonUp",
     .step = R"({"gamepadButtonUp": "A"})",
     .event = ev::GamepadButtonUp{GamepadButton::A}},
};

// Events compare by their step: the conversion is what is under test, and every field shows.
class ScriptRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ScriptRoundTrip, WritesTheStepShapeAndReadsBackTheSameEvent) {
    const RoundTripCase& c = GetParam();
    const json written = inputEventToJson(c.event);
    // Comparing parsed values rather than text keeps field order and spacing out of it, and lets
    // 20 equal 20.0.
    EXPECT_EQ(written, json::parse(c.step));

    // Starts as the variant's first alternative, so a reader that reported success without
    // assigning would be caught by the index check in the cases of other types.
    InputEvent read;
    std::string error;
    ASSERT_TRUE(inputEventFromJson(json::parse(c.step), read, error)) << error;
    EXPECT_EQ(read.index(), c.event.index());
    // Writing the read event again compares its fields without needing an equality operator on the
    // event types.
    EXPECT_EQ(inputEventToJson(read), written);
}

// The case name becomes part of the test name, so it must be unique in its table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(InputScript, ScriptRoundTrip, ::testing::ValuesIn(roundTripCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving out "button" or "id" means 0. The first step also carries an "at" field, which belongs
// to no event and must not make the step fail.
TEST(InputScript, OptionalFieldsDefaultToTheFirstButtonAndFinger) {
    InputEvent event;
    std::string error;
    ASSERT_TRUE(
        inputEventFromJson(json::parse(R"({"pointerDown": [1, 2], "at": 0.5})"), event, error))
        << error;
    // std::get throws if the event holds another alternative, so this line checks the type as well
    // as the button.
    EXPECT_EQ(std::get<ev::PointerDown>(event).button, 0);
    ASSERT_TRUE(inputEventFromJson(json::parse(R"({"touchBegin": [1, 2]})"), event, error));
    EXPECT_EQ(std::get<ev::TouchBegin>(event).fingerId, 0);
}

// A broken step with a fragment of its error message; matching a fragment leaves the rest of the
// wording free to change.
struct MalformedCase {
    const char* name;
    const char* step;
    const char* expected;
};

const MalformedCase malformedCases[] = {
    {.name = "NotAnObject", .step = R"(["keyDown", "W"])", .expected = "expected a step object"},
    {.name = "UnknownCommand",
     .step = R"({"keyPress": "W"})",
     .expected = "unknown step {\"keyPress\":\"W\"}: expected one of keyDown"},
    {.name = "TwoCommands",
     .step = R"({"keyDown": "W", "keyUp": "W"})",
     .expected = "found both \"keyDown\" and \"keyUp\""},
    {.name = "UnknownKey",
     .step = R"({"keyDown": "Q1"})",
     .expected = "keyDown: unknown key name \"Q1\""},
    {.name = "KeyNotAString",
     .step = R"({"keyUp": 87})",
     .expected = "keyUp: expected a key name string"},
    {.name = "AxisWithoutValue",
     .step = R"({"axis": "Horizontal"})",
     .expected = "axis: expected a number in \"value\""},
    {.name = "AxisNameEmpty",
     .step = R"({"axisClear": ""})",
     .expected = "axisClear: expected an axis name string"},
    {.name = "PointerNotAPair",
     .step = R"({"pointerDown": [1]})",
     .expected = "pointerDown: expected [x, y] numbers"},
    {.name = "PointerNotNumbers",
     .step = R"({"pointerMove": ["1", 2]})",
     .expected = "pointerMove: expected [x, y] numbers"},
    {.name = "PointerButtonOutOfRange",
     .step = R"({"pointerUp": [1, 2], "button": 3})",
     .expected = "pointerUp: expected \"button\" to be an integer from 0 to 2"},
    {.name = "MouseMoveNotAPair",
     .step = R"({"mouseMove": 4})",
     .expected = "mouseMove: expected [dx, dy] numbers"},
    {.name = "ScrollNotANumber",
     .step = R"({"scroll": "up"})",
     .expected = "scroll: expected a number"},
    {.name = "TouchIdNegative",
     .step = R"({"touchEnd": [1, 2], "id": -1})",
     .expected = "touchEnd: expected \"id\" to be an integer"},
    {.name = "UnknownGamepadAxis",
     .step = R"({"gamepadAxis": "LeftZ", "value": 1})",
     .expected = "gamepadAxis: expected a gamepad axis name"},
    {.name = "TriggerBelowZero",
     .step = R"({"gamepadAxis": "LeftTrigger", "value": -0.5})",
     .expected = "gamepadAxis: expected \"value\" from 0 to 1 for LeftTrigger"},
    {.name = "StickPastOne",
     .step = R"({"gamepadAxis": "RightX", "value": 1.5})",
     .expected = "gamepadAxis: expected \"value\" from -1 to 1 for RightX"},
    {.name = "UnknownGamepadButton",
     .step = R"({"gamepadButtonDown": "Z"})",
     .expected = "gamepadButtonDown: expected a gamepad button name"},
    // Numbers JSON holds but no input can mean: a float would turn 1e39 into infinity.
    {.name = "MouseMoveBeyondFloat",
     .step = R"({"mouseMove": [1e39, 0]})",
     .expected = "mouseMove: expected [dx, dy] numbers of at most 16384 pixels"},
    {.name = "MouseMoveWiderThanAnyScreen",
     .step = R"({"mouseMove": [0, -20000]})",
     .expected = "mouseMove: expected [dx, dy] numbers of at most 16384 pixels"},
    {.name = "PointerDownFarOffScreen",
     .step = R"({"pointerDown": [1e300, 5]})",
     .expected = "pointerDown: expected [x, y] numbers of at most 16384 pixels"},
    {.name = "TouchBeyondFloat",
     .step = R"({"touchMove": [3, -1e39]})",
     .expected = "touchMove: expected [x, y] numbers of at most 16384 pixels"},
    {.name = "AxisPastOne",
     .step = R"({"axis": "Horizontal", "value": 1.5})",
     .expected = "axis: expected a number from -1 to 1 in \"value\", got 1.5"},
    {.name = "AxisBeyondFloat",
     .step = R"({"axis": "Vertical", "value": -1e39})",
     .expected = "axis: expected a number from -1 to 1 in \"value\""},
    {.name = "ScrollBeyondFloat",
     .step = R"({"scroll": 1e39})",
     .expected = "scroll: expected a number from -1000 to 1000"},
    {.name = "GamepadAxisBeyondFloat",
     .step = R"({"gamepadAxis": "LeftX", "value": 1e39})",
     .expected = "gamepadAxis: expected a number from"},
};

class MalformedSteps : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSteps, AreRejectedSayingWhatWasExpected) {
    InputEvent event;
    std::string error;
    // The steps are all valid JSON, so parsing them here succeeds and the refusal comes from the
    // conversion under test.
    EXPECT_FALSE(inputEventFromJson(json::parse(GetParam().step), event, error));
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(InputScript, MalformedSteps, ::testing::ValuesIn(malformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr
