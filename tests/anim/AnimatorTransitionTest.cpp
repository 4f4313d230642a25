// The animator's state machine: each kind of condition, triggers, exit times, transition
// durations and any-state transitions, on a small walking character.

#include "anim/AnimTestSupport.h"

namespace vyr::test {
namespace {

// Clips of 1 s, so with quarter-second frames normalised time moves 0.25 a frame.
const char* const kWalker = R"({
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0},
    {"name": "Walk", "type": "bool"},
    {"name": "Weapon", "type": "int", "default": 0},
    {"name": "Jump", "type": "trigger"},
    {"name": "Dead", "type": "trigger"},
    {"name": "Wave", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base", "entry": "Idle",
    "anyState": [
      {"to": "Dead", "conditions": [{"parameter": "Dead"}]},
      {"to": "Jump", "conditions": [{"parameter": "Jump"}]}
    ],
    "states": [
      {"name": "Idle", "length": 1, "loop": true, "transitions": [
        {"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "if"}]},
        {"to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
        {"to": "Armed", "conditions": [{"parameter": "Weapon", "mode": "notEqual", "threshold": 0}]},
        {"to": "Wave", "conditions": [{"parameter": "Wave"}], "duration": 0.5}
      ]},
      {"name": "Walk", "length": 1, "loop": true, "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Walk", "mode": "ifNot"}]}
      ]},
      {"name": "Run", "length": 1, "loop": true, "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.5}]}
      ]},
      {"name": "Armed", "length": 1, "loop": true, "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "Weapon", "mode": "equals", "threshold": 0}]},
        {"to": "Run", "conditions": [{"parameter": "Weapon", "mode": "greater", "threshold": 2}]}
      ]},
      {"name": "Jump", "length": 1, "transitions": [
        {"to": "Idle", "exitTime": 1, "duration": 0.5}
      ]},
      {"name": "Wave", "length": 1, "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Dead", "length": 2}
    ]
  }]
})";

// Writes Walker.json before a test body runs, so spawn("Walker") can load it.
class AnimatorTransitionTest : public AnimTest {
protected:
    AnimatorTransitionTest() { folder.write("Walker.json", kWalker); }
};

using Step = std::function<void(Animator&)>;

// Each step runs just before its own frame, so a case with two steps lasts two frames and its
// second step acts on the state the first one led to.
struct TransitionCase {
    const char* name;
    std::vector<Step> frames; // one action before each frame
    const char* state;        // the current state after the last frame
};

class ConditionTable : public AnimatorTransitionTest,
                       public testing::WithParamInterface<TransitionCase> {};

// The transitions these cases take have no duration, so a state hands over within the frame that
// fires it. That is why the end state is already current and no blend may be open.
TEST_P(ConditionTable, LeadsToTheExpectedState) {
    Animator& a = spawn("Walker");
    for (const Step& step : GetParam().frames) {
        // The step comes before the frame so that the transition tests of that same frame see the
        // new values.
        step(a);
        frames(1);
    }
    EXPECT_EQ(a.currentStateName(), GetParam().state);
    EXPECT_FALSE(a.isInTransition());
}

// Greater is strict: 0.5 against a threshold of 0.5 stays in Idle. The Weapon case with 3 needs
// two steps, since the "greater" test belongs to Armed, which is entered with 1 first. It also
// pins one transition a frame: Speed is 0, so Run's way back to Idle already holds when Run is
// entered, yet the expected state is Run.
const TransitionCase kConditions[] = {
    {.name = "NothingSetStaysInTheEntryState", .frames = {[](Animator&) {}}, .state = "Idle"},
    {.name = "ABoolSetMovesToItsState",
     .frames = {[](Animator& a) { a.setBool("Walk", true); }},
     .state = "Walk"},
    {.name = "ABoolClearedLeavesThroughIfNot",
     .frames = {[](Animator& a) { a.setBool("Walk", true); },
                [](Animator& a) { a.setBool("Walk", false); }},
     .state = "Idle"},
    {.name = "AFloatAboveItsThresholdPassesGreater",
     .frames = {[](Animator& a) { a.setFloat("Speed", 0.6f); }},
     .state = "Run"},
    {.name = "AFloatAtItsThresholdDoesNotPassGreater",
     .frames = {[](Animator& a) { a.setFloat("Speed", 0.5f); }},
     .state = "Idle"},
    {.name = "AFloatBelowItsThresholdPassesLess",
     .frames = {[](Animator& a) { a.setFloat("Speed", 0.6f); },
                [](Animator& a) { a.setFloat("Speed", 0.4f); }},
     .state = "Idle"},
    {.name = "AnIntOtherThanTheThresholdPassesNotEqual",
     .frames = {[](Animator& a) { a.setInteger("Weapon", 1); }},
     .state = "Armed"},
    {.name = "AnIntAtTheThresholdPassesEquals",
     .frames = {[](Animator& a) { a.setInteger("Weapon", 1); },
                [](Animator& a) { a.setInteger("Weapon", 0); }},
     .state = "Idle"},
    {.name = "AnIntAboveItsThresholdPassesGreater",
     .frames = {[](Animator& a) { a.setInteger("Weapon", 1); },
                [](Animator& a) { a.setInteger("Weapon", 3); }},
     .state = "Run"},
    {.name = "TheFirstTransitionWhoseConditionsHoldWins",
     .frames = {[](Animator& a) {
         // Both conditions hold in the same frame. Idle lists its transition to Walk ahead of the
         // one to Run, and that order decides, not the order in which the parameters were set.
         a.setFloat("Speed", 1);
         a.setBool("Walk", true);
     }},
     .state = "Walk"},
    {.name = "AnAnyStateTriggerLeavesEveryState",
     .frames = {[](Animator& a) { a.setFloat("Speed", 1); },
                [](Animator& a) { a.setTrigger("Dead"); }},
     .state = "Dead"},
    {.name = "AnyStateTransitionsComeBeforeTheStatesOwn",
     .frames = {[](Animator& a) {
         // Idle's own transition to Walk holds as well, but the any-state list is tested first, so
         // Jump wins.
         a.setBool("Walk", true);
         a.setTrigger("Jump");
     }},
     .state = "Jump"},
    {.name = "AResetTriggerFiresNothing",
     .frames = {[](Animator& a) {
         // Set and reset both happen before the frame, so the trigger is already clear when the
         // transitions are tested.
         a.setTrigger("Jump");
         a.resetTrigger("Jump");
     }},
     .state = "Idle"},
    {.name = "ASetBoolOnATriggerSetsIt",
     .frames = {[](Animator& a) { a.setBool("Jump", true); }},
     .state = "Jump"},
};

INSTANTIATE_TEST_SUITE_P(Animator, ConditionTable, testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// Jump needs four frames to reach its exit time and two more for the 0.5 s blend, so of the eight
// frames two are left over in Idle. A trigger still set would fire the any-state transition again
// and lead back to Jump.
TEST_F(AnimatorTransitionTest, ATriggerIsConsumedByTheTransitionItFires) {
    Animator& a = spawn("Walker");
    a.setTrigger("Jump");
    frames(1);
    ASSERT_EQ(a.currentStateName(), "Jump");
    EXPECT_FALSE(a.getBool("Jump"));
    // Jump (1 s) hands over to Idle; with the trigger spent it is not entered again.
    frames(8);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTransitionTest, ATriggerNoTransitionTestsStaysSetUntilOneDoes) {
    Animator& a = spawn("Walker");
    a.setBool("Walk", true);
    frames(1);
    // Neither Walk nor the any-state list tests Wave, so three frames pass without spending the
    // trigger.
    a.setTrigger("Wave"); // only Idle leaves through Wave
    frames(3);
    EXPECT_EQ(a.currentStateName(), "Walk");
    EXPECT_TRUE(a.getBool("Wave"));
    a.setBool("Walk", false);
    frames(2); // back to Idle, then Idle starts blending into Wave
    // The first of the two frames takes Walk to Idle, the second fires Idle's transition. Its 0.5
    // s blend is still running, so Wave is the next state and not yet the current one. The trigger
    // is spent when the blend begins, not when it ends.
    EXPECT_EQ(a.nextStateName(), "Wave");
    EXPECT_FALSE(a.getBool("Wave"));
}

// The frame that enters Jump leaves it at time 0, so three more frames bring 0.75 and a fourth
// brings the exit time of 1. The transition has no conditions: the time alone releases it. Jump
// stays current afterwards because the blend lasts 0.5 s.
TEST_F(AnimatorTransitionTest, AnExitTimeHoldsTheStateUntilItsNormalisedTime) {
    Animator& a = spawn("Walker");
    a.setTrigger("Jump");
    frames(1);
    frames(3); // Jump at 0.75
    EXPECT_EQ(a.currentStateName(), "Jump");
    EXPECT_FALSE(a.isInTransition());
    frames(1); // Jump reaches 1: the blend to Idle begins
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Jump");
    EXPECT_EQ(a.nextStateName(), "Idle");
}

// The first frame moves Idle to 0.25 and opens the blend with Wave at 0. The second takes them to
// 0.5 and 0.25. The third completes the 0.5 s, and Wave becomes current at 0.5: a handover carries
// on the incoming state's time and does not start it at 0.
TEST_F(AnimatorTransitionTest, DuringItsDurationATransitionKeepsTheSourceCurrentThenHandsOver) {
    Animator& a = spawn("Walker");
    a.setTrigger("Wave");
    frames(1); // Idle starts a 0.5 s blend into Wave
    ASSERT_TRUE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Idle");
    frames(1); // 0.25 s in: both states advance
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a.nextNormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    frames(1); // the blend is over: Wave is current and keeps its time
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Wave");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
}

TEST_F(AnimatorTransitionTest, AnAnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    Animator& a = spawn("Walker");
    a.setTrigger("Dead");
    frames(1);
    ASSERT_EQ(a.currentStateName(), "Dead");
    frames(3);
    // The trigger is set again while Dead is current, and the any-state entry does not ask for
    // canTransitionToSelf. Four frames since entry are 1 s of the 2 s clip, so 0.5; a restart
    // would have put the time back to 0.
    a.setTrigger("Dead");
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Dead");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f); // 1 s into a 2 s clip, not restarted
}

TEST_F(AnimatorTransitionTest, ParametersSetInUpdateAreSeenInTheSameFrame) {
    Animator& a = spawn("Walker");
    // Stands for game code that steers an animator from its own update. The animator has to test
    // its transitions after component updates, or Walk would be entered a frame late.
    struct Driver : Component {
        Animator* target = nullptr;
        void update() override { target->setBool("Walk", true); }
    };
    // The target is filled in before any frame runs, since update uses the pointer without a
    // check.
    world.createObject("Driver").addComponent<Driver>()->target = &a;
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Walk");
}

TEST_F(AnimatorTransitionTest, UnknownParametersAreIgnoredWithOneWarningEach) {
    Animator& a = spawn("Walker");
    for (int i = 0; i < 3; ++i) {
        a.setFloat("Sped", 1);
        a.setFloat("Walk", 1); // a bool: of another type
    }
    frames(1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(log.count("\"Sped\""), 1);
    EXPECT_EQ(log.count("\"Walk\" of controller \"Walker\" is of another type"), 1);
    EXPECT_FALSE(a.getBool("Walk"));
}

} // namespace
} // namespace vyr::test
