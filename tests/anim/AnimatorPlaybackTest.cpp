// Normalised time, playing a state by name at a given time, and the animator's frozen states:
// disabled, paused game, zero speed.

#include "anim/AnimTestSupport.h"

namespace vyr::test {
namespace {

// Base layer: Idle (2 s loop), Sit (1 s once, twice as fast), GetIn (1 s once); an upper-body
// layer with Aim (1 s loop) and Wave. Wave is only in the second layer.
const char* const kSeated = R"({
  "parameters": [{"name": "Sit", "type": "bool"}],
  "layers": [
    {"name": "Base", "states": [
      {"name": "Idle", "length": 2, "loop": true, "transitions": [
        {"to": "GetIn", "conditions": [{"parameter": "Sit"}], "duration": 1}
      ]},
      {"name": "Sit", "length": 1, "speed": 2},
      {"name": "GetIn", "length": 1}
    ]},
    {"name": "Upper", "entry": "Aim", "states": [
      {"name": "Wave", "length": 1},
      {"name": "Aim", "length": 1, "loop": true}
    ]}
  ]
})";

// The constructor writes Seated.json into the test's folder before a test body runs, so
// spawn("Seated") finds a controller of that name. The log, the world and the animator service
// that the tests read come from AnimTest.
class AnimatorPlaybackTest : public AnimTest {
protected:
    AnimatorPlaybackTest() { folder.write("Seated.json", kSeated); }
};

// The expected time is quarterSeconds * 0.25 * state speed * animatorSpeed / clip length. Sit
// after 2 frames gives 0.5 s * 2 * 1 / 1 s = 1.
struct TimeCase {
    const char* name;
    const char* state; // played at 0 on the base layer
    float animatorSpeed;
    int quarterSeconds; // frames of 0.25 s
    float normalizedTime;
};

class NormalizedTimeTable : public AnimatorPlaybackTest,
                            public testing::WithParamInterface<TimeCase> {};

// Normalised time is not wrapped into 0..1: the whole part counts finished passes and the fraction
// is the place in the current one. Idle after 20 frames has run 5 s of a 2 s loop, hence 2.5.
TEST_P(NormalizedTimeTable, CountsPassesOfTheClip) {
    const TimeCase& c = GetParam();
    Animator& a = spawn("Seated");
    // No frame runs between play and the speed change, so the whole measured stretch runs at
    // animatorSpeed.
    a.play(c.state, 0, 0);
    a.speed = c.animatorSpeed;
    frames(c.quarterSeconds);
    EXPECT_EQ(a.currentStateName(), c.state);
    EXPECT_FLOAT_EQ(a.normalizedTime(), c.normalizedTime);
}

const TimeCase kTimes[] = {
    {.name = "ZeroAtTheStart",
     .state = "Idle",
     .animatorSpeed = 1,
     .quarterSeconds = 0,
     .normalizedTime = 0},
    {.name = "HalfwayThroughALongClip",
     .state = "Idle",
     .animatorSpeed = 1,
     .quarterSeconds = 4,
     .normalizedTime = 0.5f},
    {.name = "GrowsPastOneWhileALoopRepeats",
     .state = "Idle",
     .animatorSpeed = 1,
     .quarterSeconds = 20,
     .normalizedTime = 2.5f},
    {.name = "GrowsPastOneWhenAOneShotHasEnded",
     .state = "GetIn",
     .animatorSpeed = 1,
     .quarterSeconds = 6,
     .normalizedTime = 1.5f},
    {.name = "FollowsTheStatesSpeed",
     .state = "Sit",
     .animatorSpeed = 1,
     .quarterSeconds = 2,
     .normalizedTime = 1},
    {.name = "FollowsTheAnimatorsSpeed",
     .state = "GetIn",
     .animatorSpeed = 0.5f,
     .quarterSeconds = 2,
     .normalizedTime = 0.25f},
    {.name = "HoldsAtSpeedZero",
     .state = "GetIn",
     .animatorSpeed = 0,
     .quarterSeconds = 4,
     .normalizedTime = 0},
};

// GoogleTest builds test names from these strings, so a new row needs a unique name made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Animator, NormalizedTimeTable, testing::ValuesIn(kTimes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorPlaybackTest, PlayAtATimeStartsThereAtOnce) {
    Animator& a = spawn("Seated");
    // The first two checks come before any frame: play has to change the state and its time within
    // the call itself. The frame after it adds 0.25 s of a 1 s clip, from 0.5 to 0.75.
    a.play("GetIn", 0, 0.5f);
    EXPECT_EQ(a.currentStateName(), "GetIn");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.75f);
}

// GetIn stands at 0.75 after three frames. An explicit time of 0 rewinds it even though it is
// already the current state, unlike a play call that gives no time.
TEST_F(AnimatorPlaybackTest, PlayAtZeroRestartsTheCurrentState) {
    Animator& a = spawn("Seated");
    a.play("GetIn", 0, 0);
    frames(3);
    a.play(a.currentStateName(), 0, 0);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
}

// Two frames are 0.5 s of Idle's 2 s, so 0.25. Naming the playing state without a time must leave
// that value alone, while another state begins at 0.
TEST_F(AnimatorPlaybackTest, PlayWithoutATimeKeepsAPlayingStateAndStartsAnotherAtZero) {
    Animator& a = spawn("Seated");
    frames(2);
    a.play("Idle");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
    a.play("GetIn");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0);
}

TEST_F(AnimatorPlaybackTest, PlayEndsATransitionAtOnce) {
    Animator& a = spawn("Seated");
    // The transition to GetIn lasts 1 s, so after one frame the blend is still under way when play
    // interrupts it. Sit is both a parameter and a state here; setBool addresses the first and
    // play the second.
    a.setBool("Sit", true);
    frames(1);
    ASSERT_TRUE(a.isInTransition());
    a.play("Sit", 0, 0);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.currentStateName(), "Sit");
}

TEST_F(AnimatorPlaybackTest, PlayOnAnyLayerFindsTheFirstLayerWithTheState) {
    Animator& a = spawn("Seated");
    // Without a layer argument the layers are searched for the state. The base layer has no Wave,
    // so layer 1 takes it and layer 0 keeps its own state.
    a.play("Wave");
    EXPECT_EQ(a.currentStateName(0), "Idle");
    EXPECT_EQ(a.currentStateName(1), "Wave");
}

// Upper lists Wave first but names Aim as its entry, so the entry wins over the order. Both layers
// get the same 0.5 s; the results differ through the clip lengths, 0.5 / 2 = 0.25 and 0.5 / 1 =
// 0.5.
TEST_F(AnimatorPlaybackTest, LayersStartInTheirEntryStateAndRunSideBySide) {
    Animator& a = spawn("Seated");
    EXPECT_EQ(a.currentStateName(0), "Idle"); // no entry named: the first state
    EXPECT_EQ(a.currentStateName(1), "Aim");
    frames(2);
    EXPECT_FLOAT_EQ(a.normalizedTime(0), 0.25f);
    EXPECT_FLOAT_EQ(a.normalizedTime(1), 0.5f);
}

TEST_F(AnimatorPlaybackTest, PlayingAStateTheLayerLacksChangesNothingAndWarnsOnce) {
    Animator& a = spawn("Seated");
    frames(1);
    a.play("Fly");
    a.play("Fly");
    a.play("Wave", 0);
    EXPECT_EQ(a.currentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(a.normalizedTime(0), 0.125f);
    EXPECT_EQ(log.count("no state \"Fly\""), 1);
    EXPECT_EQ(log.count("no state \"Wave\" in layer 0"), 1);
}

// The freeze step gets both world and animator because a pause acts on the world's clock, while
// the other cases act on the animator or its object.
struct FreezeCase {
    const char* name;
    std::function<void(World&, Animator&)> freeze;
};

class FreezeTable : public AnimatorPlaybackTest, public testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTable, HoldsTimeStateAndParametersUntilReleased) {
    Animator& a = spawn("Seated");
    // One frame first, so the time to be held is 0.125 and cannot be mistaken for a state that
    // never started.
    frames(1);
    GetParam().freeze(world, a);
    // Parameters can still be written while frozen. Sit would start the blend to GetIn on a
    // running animator, so the four frames that follow show that no transition is tested, and
    // getBool shows that the value was kept.
    a.setBool("Sit", true);
    frames(4);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.isInTransition());
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.125f);
    EXPECT_TRUE(a.getBool("Sit"));
}

const FreezeCase kFreezes[] = {
    {.name = "ADisabledAnimator", .freeze = [](World&, Animator& a) { a.setEnabled(false); }},
    {.name = "AnInactiveObject",
     .freeze = [](World&, Animator& a) { a.gameObject().setActive(false); }},
    {.name = "ThePausedGame", .freeze = [](World& w, Animator&) { w.time().setTimeScale(0); }},
};

INSTANTIATE_TEST_SUITE_P(Animator, FreezeTable, testing::ValuesIn(kFreezes),
                         [](const auto& info) { return std::string(info.param.name); });

// Two frames before and one after the pause make 0.75 s of a 2 s clip, 0.375. Had the three
// disabled frames counted, it would read 0.75. The count of 1 shows that switching off and on does
// not register the animator twice.
TEST_F(AnimatorPlaybackTest, AReenabledAnimatorCarriesOnWhereItStopped) {
    Animator& a = spawn("Seated");
    frames(2);
    a.setEnabled(false);
    frames(3);
    a.setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.375f);
    EXPECT_EQ(system.animatorCount(), 1u);
}

TEST_F(AnimatorPlaybackTest, ADestroyedAnimatorLeavesTheService) {
    Animator& a = spawn("Seated");
    // The second animator stays alive, so a count of 1 means that the destroyed one went and the
    // other was kept.
    spawn("Seated", "Other");
    world.destroy(a.gameObject());
    frames(1);
    EXPECT_EQ(system.animatorCount(), 1u);
}

TEST_F(AnimatorPlaybackTest, TheRegistryOffersPlayAndTriggersByName) {
    Animator& a = spawn("Seated");
    const TypeInfo* info = TypeRegistry::global().find("Animator");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->findField("controller"), nullptr);
    // The one OpArg serves both calls with its kind left at String; the text alone changes. Play
    // gets just a state name, with no layer or time. SetTrigger also works on Sit, which is
    // declared as a bool, and its value is readable without a frame.
    OpArg arg;
    arg.kind = ArgKind::String;
    arg.s = "GetIn";
    info->findOperation("Play")->call(a, arg);
    EXPECT_EQ(a.currentStateName(), "GetIn");
    arg.s = "Sit";
    info->findOperation("SetTrigger")->call(a, arg);
    EXPECT_TRUE(a.getBool("Sit"));
}

} // namespace
} // namespace vyr::test
