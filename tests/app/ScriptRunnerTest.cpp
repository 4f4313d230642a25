#include "platform/app/ScriptRunner.h"

#include "app/TestProbe.h"
#include "platform/app/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace vyr {
namespace {

using test::TestProbe;
using ::testing::HasSubstr;
using ::testing::StartsWith;

struct MalformedCase {
    const char* name;
    const char* text;
    const char* where; // the error starts with the label and the step
    const char* names; // and says what is wrong
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MalformedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

// A step whose value nests a hundred thousand objects.
std::string nestedStep(int levels) {
    std::string text = R"([{"at": 0, "console": )";
    for (int i = 0; i < levels; ++i)
        text += "{\"a\": ";
    return text + "1" + std::string(size_t(levels), '}') + "}]";
}
const std::string deepStep = nestedStep(100000);

const MalformedCase malformedCases[] = {
    {.name = "NotJson",
     .text = "[{\"at\": 0,\n  \"keyDown\": \"W\"}",
     .where = "run.json:2:18: ",
     .names = "syntax error while parsing array"},
    {.name = "ATimeNoDoubleHolds",
     .text = R"([{"at": 1e999, "keyDown": "W"}])",
     .where = "run.json:1:9: ",
     .names = "number overflow parsing '1e999'"},
    {.name = "AValueNestedTooDeep",
     .text = deepStep.c_str(),
     .where = "run.json:1:1547: ",
     .names = "nested deeper than 256 levels"},
    {.name = "AStepInsteadOfAList",
     .text = R"({"at": 0, "keyDown": "W"})",
     .where = "run.json: ",
     .names = "expected a JSON list of steps"},
    {.name = "AStepThatIsNotAnObject",
     .text = R"([{"at": 0, "keyDown": "W"}, 3])",
     .where = "run.json: step 1: ",
     .names = R"(expected an object with "at" (seconds, not negative))"},
    {.name = "AStepWithoutATime",
     .text = R"([{"at": 0, "keyDown": "W"}, {"keyUp": "W"}])",
     .where = "run.json: step 1: ",
     .names = R"(expected an object with "at")"},
    {.name = "ATimeWrittenAsText",
     .text = R"([{"at": "1", "keyDown": "W"}])",
     .where = "run.json: step 0: ",
     .names = R"(expected an object with "at")"},
    {.name = "ANegativeTime",
     .text = R"([{"at": -0.5, "keyDown": "W"}])",
     .where = "run.json: step 0: ",
     .names = R"(expected an object with "at" (seconds, not negative))"},
    {.name = "AConsoleLineAndAKeyTapInOneStep",
     .text = R"([{"at": 0, "console": "load Gameplay", "keyTap": "W"}])",
     .where = "run.json: step 0: ",
     .names = R"(a step has one command, found both "console" and "keyTap")"},
    {.name = "AConsoleLineAndAnInputEventInOneStep",
     .text = R"([{"at": 0, "console": "load Gameplay", "keyDown": "W"}])",
     .where = "run.json: step 0: ",
     .names = R"(a step has one command, found both "console" and "keyDown")"},
    {.name = "AKeyTapAndAnInputEventInOneStep",
     .text = R"([{"at": 0, "keyUp": "S", "keyTap": "W"}])",
     .where = "run.json: step 0: ",
     .names = R"(a step has one command, found both "keyTap" and "keyUp")"},
    {.name = "TwoInputEventsInOneStep",
     .text = R"([{"at": 0, "keyDown": "W", "keyUp": "W"}])",
     .where = "run.json: step 0: ",
     .names = R"(a step has one command, found both "keyDown" and "keyUp")"},
    {.name = "AConsoleLineThatIsNotText",
     .text = R"([{"at": 0, "console": ["load", "Gameplay"]}])",
     .where = "run.json: step 0: ",
     .names = R"("console" expects a command line)"},
    {.name = "AnUnknownEvent",
     .text = R"([{"at": 0, "jump": true}])",
     .where = "run.json: step 0: ",
     .names = R"(unknown step {"jump":true}: expected one of keyDown)"},
    {.name = "OnlyATime",
     .text = R"([{"at": 1}])",
     .where = "run.json: step 0: ",
     .names = "unknown step {}: expected one of"},
    {.name = "AnUnknownKey",
     .text = R"([{"at": 0, "keyDown": "Q1"}])",
     .where = "run.json: step 0: ",
     .names = R"(keyDown: unknown key name "Q1")"},
    {.name = "AnUnknownKeyInATap",
     .text = R"([{"at": 0, "keyTap": "Q1"}])",
     .where = "run.json: step 0: keyTap: ",
     .names = R"(unknown key name "Q1")"},
    {.name = "AKeyTapThatIsNotAName",
     .text = R"([{"at": 0, "keyTap": 5}])",
     .where = "run.json: step 0: keyTap: ",
     .names = "expected a key name string"},
};

class ScriptRunnerMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ScriptRunnerMalformed, FailsWithAnErrorNamingTheLabelTheStepAndTheMistake) {
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.loadText(GetParam().text, "run.json", error));
    // The two matchers split the work: this one pins the label and step at the very start, the
    // next accepts its words at any position in the message.
    EXPECT_THAT(error, StartsWith(GetParam().where));
    EXPECT_THAT(error, HasSubstr(GetParam().names));
}

// The lambda makes the case name the test's suffix, so each name must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(ScriptRunner, ScriptRunnerMalformed, ::testing::ValuesIn(malformedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptRunnerFile, LoadsAScriptFromAFileAndNamesTheFileInErrors) {
    test::ScratchDir dir;
    const std::string good = dir.file("good.json");
    const std::string bad = dir.file("bad.json");
    // The temporary stream closes at the end of the statement, which puts the text on disk before
    // load reads it.
    std::ofstream(good) << R"([{"at": 0, "keyDown": "W"}, {"at": 1, "console": "timescale 1"}])";
    std::ofstream(bad) << R"([{"at": 0, "keyDown": "Nope"}])";
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.load(good, error)) << error;
    EXPECT_EQ(runner.stepCount(), 2u);
    // The runner that has just loaded a good script is used again, so a failed load has to be
    // reported even when an earlier one succeeded.
    EXPECT_FALSE(runner.load(bad, error));
    EXPECT_THAT(error, StartsWith(bad + ": step 0: "));
    EXPECT_FALSE(runner.load(dir.file("missing.json"), error));
    EXPECT_THAT(error, HasSubstr(dir.file("missing.json")));
}

// A runner fed the way the headless loop feeds it: steps before the frame, then the frame, whose
// first act is to take in the queued input.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // Registration comes before addComponent, which looks the type up by name. The sink swallows
    // log output, but warnings are still collected, and a test below reads them; clearing the list
    // drops those of earlier tests.
    ScriptRunnerTest() {
        TestProbe::registerOnce();
        log::setSink([](log::Level, std::string_view) {});
        log::clearWarnings();
        probe = static_cast<TestProbe*>(world.createObject("Player").addComponent("TestProbe"));
    }
    // Hands back an empty sink, so that the silent one does not stay in place for tests that run
    // later in the process.
    ~ScriptRunnerTest() override { log::setSink({}); }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so the test goes
    // on with whatever the runner holds.
    void load(const std::string& text) {
        std::string error;
        ASSERT_TRUE(runner.loadText(text, "test", error)) << error;
    }

    void frame(double frameTime) {
        // The clock is read before world.frame advances it, so a step is judged against the start
        // of the coming frame: the first call passes 0. Applying after beginFrame would make key
        // events show up one frame late.
        runner.apply(world.time().unscaledTimeAsDouble(), frameTime, input, console);
        input.beginFrame(float(frameTime));
        world.frame(frameTime);
    }

    // The frames (0 is the first) on which key went down, within the first `frames` frames.
    std::vector<int> framesPressing(Key key, int frames, double frameTime) {
        std::vector<int> out;
        for (int i = 0; i < frames; ++i) {
            frame(frameTime);
            // Every hit is recorded, not just the first, so a step applied twice would show up as
            // a second entry.
            if (input.getKeyDown(key))
                out.push_back(i);
        }
        return out;
    }

    // Members are built in this order, and the console is constructed from the world, so the world
    // has to come first.
    World world;
    Input input;
    Console console{world};
    ScriptRunner runner;
    TestProbe* probe = nullptr;
};

struct TimingCase {
    const char* name;
    double at;
    double frameTime;
    int frame; // the frame that starts nearest `at`
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

// The frame clock is a running sum of frame times, so frame k starts close to, not exactly at,
// k * frameTime.
const TimingCase timingCases[] = {
    {.name = "AtZeroBeforeTheFirstFrame", .at = 0, .frameTime = 1.0 / 60, .frame = 0},
    {.name = "AtOneSecondOnFrameSixty", .at = 1.0, .frameTime = 1.0 / 60, .frame = 60},
    {.name = "AtATenthOnFrameSix", .at = 0.1, .frameTime = 1.0 / 60, .frame = 6},
    {.name = "AfterManyTenthsOfDrift", .at = 2.5, .frameTime = 0.1, .frame = 25},
    {.name = "JustUnderHalfAFrameAfterAFrameStarts", .at = 0.94, .frameTime = 0.1, .frame = 9},
    {.name = "JustOverHalfAFrameAfterAFrameStarts", .at = 0.96, .frameTime = 0.1, .frame = 10},
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second ::testing::Test
// base beside the one from the fixture.
class ScriptRunnerTiming : public ScriptRunnerTest,
                           public ::testing::WithParamInterface<TimingCase> {};

TEST_P(ScriptRunnerTiming, AppliesAStepOnceBeforeTheFrameThatStartsAtItsTime) {
    // std::to_string writes six decimals, so 0.1 goes into the script as 0.100000.
    load(R"([{"at": )" + std::to_string(GetParam().at) + R"(, "keyDown": "W"}])");
    // Running frame + 3 frames watches two frames beyond the expected one. For frame 6 that is
    // frames 0 to 8, and the result must be exactly {6}: not early, late or repeated.
    EXPECT_EQ(framesPressing(Key::W, GetParam().frame + 3, GetParam().frameTime),
              std::vector<int>{GetParam().frame});
    EXPECT_TRUE(runner.finished());
}

INSTANTIATE_TEST_SUITE_P(ScriptRunner, ScriptRunnerTiming, ::testing::ValuesIn(timingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptRunnerTest, AKeyTapPressesThenReleasesOnTheNextFrame) {
    load(R"([{"at": 0.2, "keyTap": "Space"}])");
    frame(0.1);
    frame(0.1);
    EXPECT_FALSE(input.getKey(Key::Space));
    frame(0.1); // starts at 0.2
    EXPECT_TRUE(input.getKeyDown(Key::Space));
    EXPECT_TRUE(input.getKey(Key::Space));
    // The only step in the script has been applied by now, yet the runner counts the pending
    // release as work left.
    EXPECT_FALSE(runner.finished()) << "the release is still to come";
    frame(0.1);
    EXPECT_TRUE(input.getKeyUp(Key::Space));
    EXPECT_FALSE(input.getKey(Key::Space));
    EXPECT_TRUE(runner.finished());
    // One more frame shows that the release, like the press, is reported for a single frame.
    frame(0.1);
    EXPECT_FALSE(input.getKeyUp(Key::Space));
    EXPECT_FALSE(input.getKeyDown(Key::Space));
}

TEST_F(ScriptRunnerTest, AKeyDownHoldsTheKeyUntilAKeyUpStep) {
    load(R"([{"at": 0, "keyDown": "W"}, {"at": 0.3, "keyUp": "W"}])");
    // These frames start at about 0, 0.1 and 0.2, all before the keyUp at 0.3, which the fourth
    // frame picks up.
    for (int i = 0; i < 3; ++i) {
        frame(0.1);
        EXPECT_TRUE(input.getKey(Key::W)) << "frame " << i;
    }
    frame(0.1);
    EXPECT_FALSE(input.getKey(Key::W));
    EXPECT_TRUE(input.getKeyUp(Key::W));
}

TEST_F(ScriptRunnerTest, AConsoleStepRunsItsLineOnTheConsole) {
    load(R"([{"at": 0.2, "console": "call Player TestProbe.Add 2"}])");
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(probe->count, 0);
    frame(0.1);
    EXPECT_EQ(probe->count, 2);
    frame(0.1);
    EXPECT_EQ(probe->count, 2);
    // The call counter tells one Add of 2 apart from a sum reached by several calls.
    EXPECT_EQ(probe->calls, 1);
}

TEST_F(ScriptRunnerTest, AFailingConsoleLineDoesNotStopTheStepsAfterIt) {
    // Both lines fall due at 0 and so run in the same apply, the failing one first. The failure
    // shows up as a warning.
    load(
        R"([{"at": 0, "console": "fly Player"}, {"at": 0, "console": "call Player TestProbe.Add 1"}])");
    frame(0.1);
    EXPECT_EQ(probe->count, 1);
    EXPECT_THAT(log::warnings(), ::testing::Contains(HasSubstr(R"(unknown command "fly")")));
}

TEST_F(ScriptRunnerTest, StepsRunInTimeOrderAndEqualTimesKeepTheirOrderInTheFile) {
    // The latest step is written first to force a sort. The second frame runs "early" and then
    // "second", leaving "second"; if the equal times were swapped, the label would end as "early".
    load(R"([
      {"at": 0.2, "console": "set Player TestProbe.label late"},
      {"at": 0.1, "console": "set Player TestProbe.label early"},
      {"at": 0.1, "console": "set Player TestProbe.label second"}
    ])");
    frame(0.1);
    EXPECT_EQ(probe->label, "");
    frame(0.1);
    EXPECT_EQ(probe->label, "second");
    frame(0.1);
    EXPECT_EQ(probe->label, "late");
}

TEST_F(ScriptRunnerTest, ALongFrameAppliesEveryStepDueOnceEach) {
    // Each step adds its own power of ten, so the sum tells which steps ran and how often: 111
    // means the first three once each.
    load(R"([
      {"at": 1, "console": "call Player TestProbe.Add 1"},
      {"at": 2, "console": "call Player TestProbe.Add 10"},
      {"at": 3, "console": "call Player TestProbe.Add 100"},
      {"at": 9, "console": "call Player TestProbe.Add 1000"}
    ])");
    EXPECT_EQ(runner.stepCount(), 4u);
    // Calling apply directly lets the test jump to 5.0 without playing the frames between.
    runner.apply(5.0, 1.0, input, console);
    EXPECT_EQ(probe->count, 111);
    // Nothing new is due at 6.0, so an unchanged 111 shows that the steps already applied are not
    // run again.
    runner.apply(6.0, 1.0, input, console);
    EXPECT_EQ(probe->count, 111);
    EXPECT_FALSE(runner.finished());
    runner.apply(9.0, 1.0, input, console);
    EXPECT_EQ(probe->count, 1111);
    EXPECT_TRUE(runner.finished());
}

TEST_F(ScriptRunnerTest, LoadingAnotherScriptStartsItFromItsFirstStep) {
    load(R"([{"at": 0, "console": "call Player TestProbe.Add 1"}])");
    runner.apply(0, 0.1, input, console);
    load(R"([{"at": 0, "console": "call Player TestProbe.Add 10"},
             {"at": 5, "console": "call Player TestProbe.Add 100"}])");
    EXPECT_EQ(runner.stepCount(), 2u);
    EXPECT_FALSE(runner.finished());
    // The time goes back to 0 with the new script. The count becomes 1 + 10 = 11, since the step
    // at 5 is not due yet.
    runner.apply(0, 0.1, input, console);
    EXPECT_EQ(probe->count, 11);
}

// An empty list loads without error, unlike the malformed texts, and needs no apply to count as
// finished.
TEST(ScriptRunnerEmpty, AnEmptyListIsAScriptThatIsAlreadyFinished) {
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.loadText("[]", "test", error)) << error;
    EXPECT_EQ(runner.stepCount(), 0u);
    EXPECT_TRUE(runner.finished());
}

} // namespace
} // namespace vyr
