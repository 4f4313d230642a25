// Controller files: what a malformed one reports (one line naming the file, the JSON position
// and what was expected), the library's cache, and the controllers shipped with the game.

#include "anim/AnimTestSupport.h"

#include "platform/anim/ControllerLibrary.h"

namespace vyr::test {
namespace {

// The text goes straight to the parser, so no file is written for these cases.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* error; // what follows "<file>: " (or "<file>:" for syntax errors)
};

// Needs no folder, world or animator, so it does without the AnimTest fixture.
class MalformedControllerTable : public testing::TestWithParam<MalformedCase> {};

// The message is compared whole, so a second line or a changed word fails the case. The file name
// passed in serves as the label in front of the message.
TEST_P(MalformedControllerTable, IsRefusedWithOneLineNamingTheSpot) {
    // A refused parse has to leave the output without layers, even where the mistake sits deep
    // inside a layer that was read well up to that point.
    AnimatorController out;
    std::string error;
    EXPECT_FALSE(parseAnimatorController(GetParam().text, "Bad.json", out, error));
    EXPECT_EQ(error, std::string("Bad.json") + GetParam().error);
    EXPECT_TRUE(out.layers.empty()); // nothing half-read is kept
}

// Syntax errors give line and column, both from 1: in the first case the stray comma is the sixth
// character of the third line, 3:6. The other errors give a path into the JSON with indexes from
// 0, and "/" is the document itself. For a name declared twice the path leads to the second one,
// as in /parameters/1/name. The case with "layer" also lacks "layers", and the unknown key is what
// gets reported, so changing the order of these checks changes the message.
const MalformedCase kMalformed[] = {
    {.name = "ASyntaxError",
     .text = "{\n  \"layers\": [\n    {,}\n  ]\n}",
     .error = ":3:6: syntax error while parsing object key - unexpected ','; expected string "
              "literal"},
    {.name = "NotAnObject",
     .text = "[]",
     .error = ": /: expected a controller object {\"parameters\": [...], \"layers\": [...]}, got "
              "an array"},
    {.name = "NoLayers",
     .text = "{\"parameters\": []}",
     .error = ": /: missing \"layers\": a controller needs at least one layer"},
    {.name = "AnUnknownKey",
     .text = "{\"layer\": []}",
     .error = ": /layer: unknown key \"layer\"; expected name, parameters, layers"},
    {.name = "AnUnknownParameterType",
     .text = R"({"parameters": [{"name": "A", "type": "double"}], "layers": []})",
     .error = ": /parameters/0/type: expected \"float\", \"int\", \"bool\" or \"trigger\", got a "
              "string"},
    {.name = "ATriggerWithADefault",
     .text = R"({"parameters": [{"name": "A", "type": "trigger", "default": true}],
                 "layers": []})",
     .error = ": /parameters/0/default: a trigger has no default"},
    {.name = "AnIntWithAFractionalDefault",
     .text = R"({"parameters": [{"name": "A", "type": "int", "default": 0.5}], "layers": []})",
     .error = ": /parameters/0/default: expected an integer, got a number"},
    {.name = "AParameterDeclaredTwice",
     .text = R"({"parameters": [{"name": "A", "type": "int"}, {"name": "A", "type": "bool"}],
                 "layers": []})",
     .error = ": /parameters/1/name: parameter \"A\" is declared twice"},
    {.name = "ALayerWithoutStates",
     .text = R"({"layers": [{"name": "Base"}]})",
     .error = ": /layers/0: missing \"states\": a layer needs at least one state"},
    {.name = "AClipOfNoLength",
     .text = R"({"layers": [{"states": [{"name": "Idle", "length": 0}]}]})",
     .error = ": /layers/0/states/0/length: expected a clip length above 0 seconds"},
    {.name = "AStateDeclaredTwice",
     .text = R"({"layers": [{"states": [{"name": "Idle"}, {"name": "Idle"}]}]})",
     .error = ": /layers/0/states/1/name: state \"Idle\" is declared twice"},
    {.name = "AnEntryThatIsNoState",
     .text = R"({"layers": [{"entry": "Walk", "states": [{"name": "Idle"}]}]})",
     .error = ": /layers/0/entry: no state named \"Walk\" in this layer"},
    {.name = "ATransitionToNoState",
     .text = R"({"layers": [{"states": [{"name": "Idle", "transitions": [
                 {"to": "Run", "exitTime": 1}]}]}]})",
     .error = ": /layers/0/states/0/transitions/0/to: no state named \"Run\" in this layer"},
    {.name = "ATransitionWithNeitherConditionNorExitTime",
     .text = R"({"layers": [{"states": [{"name": "Idle", "transitions": [{"to": "Idle"}]}]}]})",
     .error = ": /layers/0/states/0/transitions/0: a transition needs conditions, an exit time "
              "or both"},
    {.name = "AConditionOnNoParameter",
     .text = R"({"layers": [{"states": [{"name": "Idle", "transitions": [
                 {"to": "Idle", "conditions": [{"parameter": "Run"}]}]}]}]})",
     .error = ": /layers/0/states/0/transitions/0/conditions/0/parameter: no parameter named "
              "\"Run\""},
    {.name = "AComparisonOnABool",
     .text = R"({"parameters": [{"name": "Walk", "type": "bool"}],
                 "layers": [{"states": [{"name": "Idle", "transitions": [
                 {"to": "Idle", "conditions": [{"parameter": "Walk", "mode": "greater",
                                                "threshold": 1}]}]}]}]})",
     .error = ": /layers/0/states/0/transitions/0/conditions/0/mode: expected mode \"if\" or "
              "\"ifNot\" for parameter \"Walk\", got \"greater\""},
    {.name = "EqualsOnAFloat",
     .text = R"({"parameters": [{"name": "Speed", "type": "float"}],
                 "layers": [{"states": [{"name": "Idle", "transitions": [
                 {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "equals",
                                                "threshold": 1}]}]}]}]})",
     .error = ": /layers/0/states/0/transitions/0/conditions/0/mode: expected mode \"greater\" "
              "or \"less\" for parameter \"Speed\", got \"equals\""},
    {.name = "AComparisonWithoutThreshold",
     .text = R"({"parameters": [{"name": "Speed", "type": "float"}],
                 "layers": [{"states": [{"name": "Idle", "transitions": [
                 {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less"}]}]}]}]})",
     .error = ": /layers/0/states/0/transitions/0/conditions/0: missing \"threshold\" for "
              "parameter \"Speed\""},
    {.name = "AnEventPastTheEndOfThePass",
     .text = R"({"layers": [{"states": [{"name": "Idle",
                 "events": [{"time": 1.5, "function": "Step"}]}]}]})",
     .error = ": /layers/0/states/0/events/0/time: expected a normalised time from 0 to 1"},
    {.name = "AnEventWithAnObjectValue",
     .text = R"({"layers": [{"states": [{"name": "Idle",
                 "events": [{"time": 0.5, "function": "Step", "argument": {}}]}]}]})",
     .error = ": /layers/0/states/0/events/0/argument: expected a number, a string or "
              "true/false, got an object"},
    {.name = "CanTransitionToSelfOutsideTheAnyStateList",
     .text = R"({"layers": [{"states": [{"name": "Idle", "transitions": [
                 {"to": "Idle", "exitTime": 1, "canTransitionToSelf": true}]}]}]})",
     .error = ": /layers/0/states/0/transitions/0/canTransitionToSelf: unknown key "
              "\"canTransitionToSelf\"; expected to, conditions, exitTime, duration, offset"},
};

// The second macro argument names the fixture whose TEST_P bodies run once for each row, so adding
// a row to the table is enough to add a test.
INSTANTIATE_TEST_SUITE_P(ControllerFile, MalformedControllerTable, testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// Adds nothing to AnimTest; it gives these tests a suite name of their own and the folder, log and
// spawn helpers.
class ControllerLibraryTest : public AnimTest {};

TEST_F(ControllerLibraryTest, AnAnimatorWithAMalformedControllerStaysStillAndSaysWhyOnce) {
    folder.write("Broken.json", R"({"layers": [{"states": [{"name": "Idle", "length": -1}]}]})");
    Animator& a = spawn("Broken");
    Animator& b = spawn("Broken", "Twin");
    a.setBool("Walk", true);
    a.play("Idle");
    frames(2);
    EXPECT_EQ(a.controllerData(), nullptr);
    EXPECT_EQ(b.controllerData(), nullptr);
    EXPECT_EQ(a.currentStateName(), "");
    std::string file = (folder.path() / "Broken.json").string();
    EXPECT_EQ(log.count(file + ": /layers/0/states/0/length: expected a clip length"), 1);
}

TEST_F(ControllerLibraryTest, AMissingControllerFileIsReportedOnce) {
    Animator& a = spawn("Nowhere");
    spawn("Nowhere", "Twin");
    frames(1);
    EXPECT_EQ(a.controllerData(), nullptr);
    EXPECT_EQ(log.count("Nowhere.json: cannot be read"), 1);
}

TEST_F(ControllerLibraryTest, AControllerIsReadOnceAndSharedByName) {
    // The state gives no length, and none is required: the file loads with the state's name alone.
    folder.write("Door.json", R"({"layers": [{"states": [{"name": "Shut"}]}]})");
    // Spawning has to read the file at this point. If the read waited for the first question to
    // the animator, the rewritten file would be found and the state would be Open.
    Animator& a = spawn("Door");
    // A later change of the file is not seen: the first read is kept for the run.
    folder.write("Door.json", R"({"layers": [{"states": [{"name": "Open"}]}]})");
    Animator& b = spawn("Door", "Door 2");
    // The two pointers are compared, not the contents: animators with the same controller name
    // share one parsed object, so it must not be changed on behalf of one of them.
    EXPECT_EQ(a.controllerData(), b.controllerData());
    EXPECT_EQ(b.currentStateName(), "Shut");
}

TEST_F(ControllerLibraryTest, ChangingTheControllerNameLoadsTheNewOneAfresh) {
    folder.write("Door.json", R"({"layers": [{"states": [{"name": "Shut"}]}]})");
    folder.write("Gate.json", R"({"parameters": [{"name": "Open", "type": "bool"}],
                                  "layers": [{"states": [{"name": "Down"}]}]})");
    Animator& a = spawn("Door");
    // No frame runs after the name changes. The setBool call that follows must already reach Gate,
    // since the Open parameter is declared there and not in Door.
    a.controller = "Gate";
    a.setBool("Open", true);
    EXPECT_EQ(a.currentStateName(), "Down");
    EXPECT_TRUE(a.getBool("Open"));
}

// Every controller the game ships must load, and the character's must have what the boarding
// sequences and the street AI drive.
TEST(ShippedControllers, AllParse) {
    // The iterator throws if this folder does not exist, and GoogleTest reports that as a failure
    // of the test.
    const std::filesystem::path folder = std::filesystem::path(VYR_TEST_ASSETS) / "animators";
    // Counts the controllers found. Without the check at the end, a folder holding no JSON file
    // would pass with nothing tested.
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Other files in the folder are passed over and not counted.
        if (entry.path().extension() != ".json")
            continue;
        ++seen;
        // A new library for each file keeps the loads apart, so no result comes from an earlier
        // one's cache.
        ControllerLibrary library;
        library.setRoot(folder);
        std::string error;
        // The library takes the name without its extension, hence the stem. EXPECT lets the loop
        // go on after a failure, so one run lists all the controllers that do not load, each with
        // its error.
        EXPECT_NE(library.get(entry.path().stem().string(), error), nullptr) << error;
    }
    EXPECT_GT(seen, 0);
}

TEST(ShippedControllers, TheCharacterHasTheBoardingStatesAndParameters) {
    ControllerLibrary library;
    library.setRoot(std::filesystem::path(VYR_TEST_ASSETS) / "animators");
    std::string error;
    auto c = library.get("Character", error);
    // ASSERT, because the loops below go through the pointer and must not run when it is null.
    ASSERT_NE(c, nullptr) << error;
    // A lookup gives an index, where 0 is a valid one, so the test is for 0 or more. The names
    // must match the file to the letter, including "Hitted". The failing name is added to the
    // message, since the line number is the same for the whole list.
    for (const char* p : {"CarStatus", "DriveCar", "TankStatus", "DriveTank", "HeliStatus",
                          "DriveHeli", "BikeStatus", "DriveBike", "Walk", "Sit", "Hitted", "Dead"})
        EXPECT_GE(c->findParameter(p), 0) << p;
    // States are looked up in layer 0, so one moved to another layer counts as absent. State names
    // may hold a space where the parameter has none: "Drive Car" is the state, "DriveCar" the
    // parameter.
    for (const char* s : {"Idle", "Walk", "Run", "Sit", "Drive Car", "Drive Tank", "Drive Heli",
                          "Drive Bike", "Hit", "Dead"})
        EXPECT_GE(c->findState(0, s), 0) << s;
}

} // namespace
} // namespace vyr::test
