// Animation events: operations called by name on the object's components, once per pass over
// their time, also when a frame jumps over it, and once per loop of a looping state.

#include "anim/AnimTestSupport.h"

namespace vyr::test {
namespace {

// Punch: a 1 s one-shot with a fist opening and closing; Walk: a 1 s loop with a footstep at
// its start and one halfway; Shout: events with each kind of value.
const char* const kFighter = R"({
  "parameters": [{"name": "Punch", "type": "trigger"}],
  "layers": [{"name": "Base", "entry": "Walk", "states": [
    {"name": "Walk", "length": 1, "loop": true,
     "events": [{"time": 0.5, "function": "Hit", "argument": 2},
                {"time": 0, "function": "Step"}],
     "transitions": [{"to": "Punch", "conditions": [{"parameter": "Punch"}]}]},
    {"name": "Punch", "length": 1,
     "events": [{"time": 0.3, "function": "Swing", "argument": 0.5},
                {"time": 0.6, "function": "Say", "argument": "ouch"},
                {"time": 1, "function": "Step"}]},
    {"name": "Shout", "length": 1,
     "events": [{"time": 0.1, "function": "Nobody"},
                {"time": 0.2, "function": "Say"},
                {"time": 0.3, "function": "Hit", "argument": "many"},
                {"time": 0.4, "function": "Hit", "argument": 2.9}]},
    {"name": "Vanish", "length": 1,
     "events": [{"time": 0.2, "function": "Vanish"}, {"time": 0.4, "function": "Step"}]}
  ]}]
})";

class AnimationEventTest : public AnimTest {
protected:
    AnimationEventTest() { folder.write("Fighter.json", kFighter); }
};

TEST_F(AnimationEventTest, AnEventAtTheStartFiresWhenTheStateIsEntered) {
    spawn("Fighter");
    frames(1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Step"}));
}

TEST_F(AnimationEventTest, EventsFireInTimeOrderOncePerPass) {
    spawn("Fighter");
    frames(4); // one pass of the loop: 0 .. 1
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Step", "Hit:2", "Step"}));
}

TEST_F(AnimationEventTest, ALoopingStateFiresItsEventsOnEveryLoop) {
    spawn("Fighter");
    frames(12); // three loops
    EXPECT_EQ(recorder->count("Hit:2"), 3);
    EXPECT_EQ(recorder->count("Step"), 4); // at 0, 1, 2 and 3
}

TEST_F(AnimationEventTest, AFrameThatJumpsOverAnEventStillFiresIt) {
    spawn("Fighter");
    frames(1, 0.3); // 0 .. 0.3
    frames(1, 0.3); // 0.3 .. 0.6 passes 0.5
    EXPECT_EQ(recorder->count("Hit:2"), 1);
}

TEST_F(AnimationEventTest, AFrameSpanningSeveralLoopsFiresOncePerLoop) {
    Animator& a = spawn("Fighter");
    a.speed = 10; // a third of a second covers 3.3 loops
    frames(1, 1.0 / 3);
    EXPECT_EQ(recorder->count("Hit:2"), 3);
    EXPECT_EQ(recorder->count("Step"), 4);
}

TEST_F(AnimationEventTest, AOneShotStateFiresItsEventsOnlyOnItsFirstPass) {
    Animator& a = spawn("Fighter");
    a.play("Punch", 0, 0);
    frames(12);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Swing:0.500000", "Say:ouch", "Step"}));
}

TEST_F(AnimationEventTest, PlayingAStateAgainFiresItsEventsAgain) {
    Animator& a = spawn("Fighter");
    a.play("Punch", 0, 0);
    frames(2);
    a.play("Punch", 0, 0);
    frames(2);
    EXPECT_EQ(recorder->count("Swing:0.500000"), 2);
}

TEST_F(AnimationEventTest, PlayingFromATimeSkipsTheEventsBeforeIt) {
    Animator& a = spawn("Fighter");
    a.play("Punch", 0, 0.5f);
    frames(4);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Say:ouch", "Step"}));
}

TEST_F(AnimationEventTest, EventValuesAreConvertedForTheOperationOrRefused) {
    Animator& a = spawn("Fighter");
    a.play("Shout", 0, 0);
    frames(4);
    // No value for a text operation passes empty text; a float for an int operation is cut;
    // text for a number is refused with a warning.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Say:", "Hit:2"}));
    EXPECT_EQ(log.count("\"Hit\" carries a value its operation cannot take"), 1);
}

TEST_F(AnimationEventTest, AnEventWithoutReceiverWarnsOnceNotEveryPass) {
    Animator& a = spawn("Fighter");
    for (int i = 0; i < 3; ++i) {
        a.play("Shout", 0, 0);
        frames(2);
    }
    EXPECT_EQ(log.count("event \"Nobody\" of controller \"Fighter\" has no receiver"), 1);
}

TEST_F(AnimationEventTest, AnEventThatDestroysItsObjectEndsTheStepSafely) {
    Animator& a = spawn("Fighter");
    recorder->onVanish = [this] { world.destroyImmediate(recorder->gameObject()); };
    a.play("Vanish", 0, 0);
    frames(1, 1.0 / 3); // Vanish at 0.2, then a Step at 0.4 that must not run
    frames(2);
    EXPECT_EQ(world.findByName("Hero", true), nullptr);
    EXPECT_EQ(system.animatorCount(), 0u);
}

TEST_F(AnimationEventTest, EventsReachEveryComponentOfTheObjectWithTheOperation) {
    Animator& a = spawn("Fighter");
    auto* second = a.gameObject().addComponent<EventRecorder>();
    frames(1);
    EXPECT_EQ(recorder->count("Step"), 1);
    EXPECT_EQ(second->count("Step"), 1);
}

TEST_F(AnimationEventTest, ATriggeredTransitionStartsTheNewStatesEventsFromItsStart) {
    Animator& a = spawn("Fighter");
    frames(1);
    a.setTrigger("Punch");
    frames(1); // Walk -> Punch at the end of this step
    frames(2); // Punch 0 .. 0.5
    EXPECT_EQ(recorder->count("Swing:0.500000"), 1);
    EXPECT_EQ(a.currentStateName(), "Punch");
}

} // namespace
} // namespace vyr::test
