// The fighter's fists and right foot are switched by its attack animations: each attack's hit
// collider is on only between that attack's start and end events, and a blow cut short by a hit
// or by death leaves nothing switched on.

#include "combat/FightTestWorld.h"

#include "platform/anim/Animator.h"

#include <array>
#include <string>
#include <string_view>

namespace vyr::test {
namespace {

const std::array<std::string, 3> hitColliders = {"Left Fist", "Right Fist", "Right Foot"};

struct AttackCase {
    const char* name;
    int attackType;       // the animator's AttackType
    const char* state;    // the attack's animation state
    const char* collider; // the hit collider it swings
    const char* enableOp;
    const char* disableOp;
    const char* onLog;
    const char* offLog;
};

const AttackCase attackCases[] = {
    {"LeftPunch", 0, "Left Punch", "Left Fist", "EnableLeftCollider", "disbleLeftCollider",
     "Enable Left Hand Collider", "Disable Left Hand Collider"},
    {"RightPunch", 1, "Right Punch", "Right Fist", "EnableRightCollider", "disableRightCollider",
     "Enable Right Hand Collider", "Disable Right Hand Collider"},
    {"Kick", 2, "Kick", "Right Foot", "EnableLegCollider", "disableLegCollider",
     "Enable leg Hand Collider", "Disable Leg Collider"},
};

// The normalised time of `state` when it plays or is being blended into; negative otherwise.
float timeIn(const Animator& a, std::string_view state) {
    if (a.currentStateName() == state)
        return a.normalizedTime();
    if (a.nextStateName() == state)
        return a.nextNormalizedTime();
    return -1;
}

// The time of the event calling `op` in `state`, as the shipped animation data has it.
float eventTime(const Animator& a, std::string_view state, std::string_view op) {
    const AnimatorController* data = a.controllerData();
    const int s = data ? data->findState(0, state) : -1;
    if (s < 0)
        return -1;
    for (const AnimationEvent& e : data->layers[0].states[size_t(s)].events)
        if (e.function == op)
            return e.time;
    return -1;
}

class AttackColliders : public FightTest, public testing::WithParamInterface<AttackCase> {};

TEST_P(AttackColliders, AreOnOnlyBetweenTheAttacksStartAndEndEvents) {
    const AttackCase& c = GetParam();
    GameObject& f = fighter(); // no player in the scene: the test starts the swing itself
    frames(1);
    for (const std::string& part : hitColliders)
        EXPECT_FALSE(hitColliderOn(f, part)) << part << " is on before any swing";

    Animator& animator = *f.getComponent<Animator>();
    const float on = eventTime(animator, c.state, c.enableOp);
    const float off = eventTime(animator, c.state, c.disableOp);
    ASSERT_GE(on, 0) << c.state << " has no " << c.enableOp << " event";
    ASSERT_GT(off, on) << c.state << " does not end the blow after starting it";

    animator.setInteger("AttackType", c.attackType);
    animator.setTrigger("Attack");
    int framesOn = 0;
    bool played = false;
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        const float t = timeIn(animator, c.state);
        played = played || t >= 0;
        const bool expected = t >= on && t < off;
        EXPECT_EQ(hitColliderOn(f, c.collider), expected)
            << "frame " << frame << ", " << c.state << " at " << t;
        for (const std::string& part : hitColliders) {
            if (part != c.collider) {
                EXPECT_FALSE(hitColliderOn(f, part)) << part << " swung by " << c.state;
            }
        }
        framesOn += expected;
    }
    EXPECT_TRUE(played) << c.state << " never played";
    EXPECT_GT(framesOn, 0) << "the blow never landed";
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(captured.countExact(c.onLog, log::Level::Info), 1);
    EXPECT_EQ(captured.countExact(c.offLog, log::Level::Info), 1);
}

INSTANTIATE_TEST_SUITE_P(Fight, AttackColliders, testing::ValuesIn(attackCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct InterruptCase {
    const char* name;
    const char* trigger; // what cuts the blow short
    const char* state;   // where the fighter ends up
};

const InterruptCase interruptCases[] = {
    {"ByAHit", "Hitted", "Hit"},
    {"ByDeath", "Dead", "Dead"},
};

class CutShortBlow : public FightTest, public testing::WithParamInterface<InterruptCase> {};

TEST_P(CutShortBlow, LeavesEveryHitColliderOff) {
    const InterruptCase& c = GetParam();
    GameObject& f = fighter();
    frames(1);
    for (const AttackCase& attack : attackCases) {
        SCOPED_TRACE(attack.state);
        Animator& animator = *f.getComponent<Animator>();
        animator.play("Idle");
        animator.setInteger("AttackType", attack.attackType);
        animator.setTrigger("Attack");
        ASSERT_TRUE(runUntil([&] { return hitColliderOn(f, attack.collider); }, 2));
        // The cut comes in the middle of the blow, before its end event.
        animator.setTrigger(c.trigger);
        seconds(0.5);
        EXPECT_EQ(animator.currentStateName(), c.state);
        for (const std::string& part : hitColliders)
            EXPECT_FALSE(hitColliderOn(f, part)) << part << " stays on after the blow was cut";
    }
}

INSTANTIATE_TEST_SUITE_P(Fight, CutShortBlow, testing::ValuesIn(interruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
