#include "physics/JointTestSupport.h"
#include "physics/PhysicsTestSupport.h"

#include "platform/engine/World.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "support/LogCapture.h"

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <limits>

namespace vyr::test {
namespace {

class JointTest : public PhysicsTest {
protected:
    // A 2 kg bar 0.8 m long, its top at y 0.4: the pivot of the joints below.
    GameObject& bar(const std::string& name, bool gravity) {
        GameObject& o = box(name, Vector3::zero(), {0.2f, 0.8f, 0.2f}, 2);
        o.getComponent<RigidBody>()->useGravity = gravity;
        return o;
    }
    int constraintsInWorld() { return physics.bullet().getNumConstraints(); }
    // Hangs a 1 m door by its left edge (0.5 m from its centre) on an upright hinge.
    HingeJoint* hang(GameObject& door, GameObject& frame) {
        auto* h = door.addComponent<HingeJoint>();
        h->anchor = {-0.5f, 0, 0};
        h->axis = Vector3::up();
        h->connectedBody = frame.getComponent<RigidBody>();
        return h;
    }
};

// --- limits ------------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    std::function<Joint&(GameObject&)> make;  // puts the joint on the bar, held to the world
    Vector3 torque;                           // N·m, world frame, for the whole run
    std::function<float(const Joint&)> angle; // degrees, read from the transforms
    float limit;                              // where the limit must stop it, degrees
};

HingeJoint& hinge(GameObject& o) {
    auto* j = o.addComponent<HingeJoint>();
    j->anchor = {0, 0.4f, 0};
    j->axis = Vector3::right();
    j->lowerAngle = -30;
    j->upperAngle = 45;
    return *j;
}

ConeTwistJoint& cone(GameObject& o) {
    auto* j = o.addComponent<ConeTwistJoint>();
    j->anchor = {0, 0.4f, 0};
    j->axis = Vector3::down();
    j->secondaryAxis = Vector3::forward();
    j->swing1Span = 35;
    j->swing2Span = 20;
    j->twistSpan = 25;
    return *j;
}

float hingeAngle(const Joint& j) {
    return twistDegrees(jointTurn(j));
}
float swingAngle(const Joint& j) {
    return swingDegrees(jointTurn(j));
}
float twistAngle(const Joint& j) {
    return twistDegrees(jointTurn(j));
}

class JointLimitTest : public JointTest, public testing::WithParamInterface<LimitCase> {};

// A torque that spins the bar to its stop well within the run: it must press on the limit and
// rest there, having reached it (a joint locked too tight, or limits on the wrong axis or with
// the wrong sign, fail one side or the other). The solver meets a limit once the body has crossed
// it, so on the way in it may pass by one step's turn at the bar's top spin.
TEST_P(JointLimitTest, ATorqueBeyondTheLimitPressesTheBodyAgainstItAndNoFurther) {
    const LimitCase& c = GetParam();
    GameObject& o = bar("Bar", false);
    Joint& j = c.make(o);
    auto* body = o.getComponent<RigidBody>();
    const Vector3 pivot{0, 0.4f, 0};
    float furthest = 0, widestGap = 0, sideways = 0;
    for (int i = 0; i < 150; ++i) {
        body->addTorque(c.torque);
        steps(1);
        const float a = c.angle(j);
        if (std::fabs(a) > std::fabs(furthest))
            furthest = a;
        widestGap = std::max(widestGap, pivotGap(j, pivot, Vector3::zero(), Vector3::zero()));
        if (dynamic_cast<HingeJoint*>(&j))
            sideways = std::max(sideways, swingDegrees(jointTurn(j)));
    }
    ASSERT_TRUE(j.isHeld());
    const float final = c.angle(j);
    EXPECT_NEAR(final, c.limit, 3.0f) << "the body rests against the limit";
    const float oneStep = degrees(body->maxAngularVelocity * fixedStep());
    EXPECT_LE(std::fabs(furthest), std::fabs(c.limit) + oneStep + 1.0f) << "no further";
    EXPECT_LT(widestGap, 0.02f) << "the pivot stays where it was";
    EXPECT_LT(sideways, 2.0f) << "a hinge turns about its axis only";
}

INSTANTIATE_TEST_SUITE_P(
    Joints, JointLimitTest,
    testing::Values(
        // The bar's own axis is x: a torque about +x turns it to the upper angle.
        LimitCase{"HingeUpper",
                  [](GameObject& o) -> Joint& { return hinge(o); },
                  {20, 0, 0},
                  hingeAngle,
                  45},
        LimitCase{"HingeLower",
                  [](GameObject& o) -> Joint& { return hinge(o); },
                  {-20, 0, 0},
                  hingeAngle,
                  -30},
        // A hinge also holds against a torque about another axis: stays at zero.
        LimitCase{"HingeOffAxis",
                  [](GameObject& o) -> Joint& { return hinge(o); },
                  {0, 0, 20},
                  [](const Joint& j) { return swingDegrees(jointTurn(j)); },
                  0},
        // Axis down, secondary forward: the third axis is -x. Turning about x swings the axis
        // towards the secondary axis (swing1), about z about it (swing2), about y twists.
        LimitCase{"ConeSwing1",
                  [](GameObject& o) -> Joint& { return cone(o); },
                  {20, 0, 0},
                  swingAngle,
                  35},
        LimitCase{"ConeSwing2",
                  [](GameObject& o) -> Joint& { return cone(o); },
                  {0, 0, 20},
                  swingAngle,
                  20},
        // The bar is slim: its moment about its own length is 75 times smaller.
        LimitCase{"ConeTwist",
                  [](GameObject& o) -> Joint& { return cone(o); },
                  {0, 1, 0},
                  twistAngle,
                  -25}),
    [](const testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

TEST_F(JointTest, AFixedJointHoldsTwoBodiesTogetherThroughAFallAndALanding) {
    ground();
    GameObject& lower = box("Lower", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, 5);
    GameObject& upper = box("Upper", {0, 2.6f, 0.3f}, {0.3f, 0.3f, 0.3f}, 1);
    auto* weld = upper.addComponent<FixedJoint>();
    weld->connectedBody = lower.getComponent<RigidBody>();
    lower.getComponent<RigidBody>()->setAngularVelocity({0, 0, 3});
    const Vector3 offset = upper.transform().position() - lower.transform().position();
    float worst = 0, worstTurn = 0;
    for (int i = 0; i < 150; ++i) {
        upper.getComponent<RigidBody>()->addTorque({0, 2, 0});
        steps(1);
        const Vector3 now = Quaternion::inverse(lower.transform().rotation()) *
                            (upper.transform().position() - lower.transform().position());
        worst = std::max(worst, Vector3::distance(now, offset));
        worstTurn = std::max(worstTurn, Quaternion::angle(lower.transform().rotation(),
                                                          upper.transform().rotation()));
    }
    EXPECT_LT(lower.transform().position().y, 0.5f) << "the pair fell and landed";
    EXPECT_LT(worst, 0.02f);
    EXPECT_LT(worstTurn, 2.0f);
}

// --- breaking ----------------------------------------------------------------------------------

struct BreakCase {
    const char* name;
    float breakForce; // N
    float extraDown;  // N pulling the 2 kg bar down besides its weight (19.6 N)
    float fixedStep;  // s
    bool breaks;
};

class JointBreakTest : public JointTest, public testing::WithParamInterface<BreakCase> {};

TEST_P(JointBreakTest, AJointBreaksAboveItsForceAndHoldsBelowIt) {
    const BreakCase& c = GetParam();
    world.time().setFixedDeltaTime(c.fixedStep);
    frameTime = c.fixedStep;
    LogCapture log;
    GameObject& o = bar("Sign", true);
    auto* weld = o.addComponent<FixedJoint>();
    weld->anchor = {0, 0.4f, 0};
    weld->breakForce = c.breakForce;
    auto* body = o.getComponent<RigidBody>();
    for (int i = 0; i < int(1.0f / c.fixedStep); ++i) {
        body->addForce({0, -c.extraDown, 0});
        steps(1);
    }
    EXPECT_EQ(weld->broken, c.breaks);
    EXPECT_EQ(weld->isHeld(), !c.breaks);
    EXPECT_EQ(constraintsInWorld(), c.breaks ? 0 : 1);
    EXPECT_EQ(log.count("broke"), c.breaks ? 1 : 0) << "one line, once";
    if (c.breaks)
        EXPECT_LT(o.transform().position().y, -1.0f) << "a broken joint lets the body fall";
    else
        EXPECT_NEAR(o.transform().position().y, 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Joints, JointBreakTest,
    testing::Values(BreakCase{"WeightAboveTheForce", 10, 0, 0.02f, true},
                    BreakCase{"WeightBelowTheForce", 30, 0, 0.02f, false},
                    BreakCase{"PullAddsToTheWeight", 30, 20, 0.02f, true},
                    BreakCase{"PullStillBelow", 60, 20, 0.02f, false},
                    // The threshold follows the fixed step: the same force per step at half the
                    // step is half the impulse.
                    BreakCase{"ShortStepAbove", 15, 0, 0.01f, true},
                    BreakCase{"ShortStepBelow", 25, 0, 0.01f, false},
                    BreakCase{"UnbreakableByDefault", std::numeric_limits<float>::infinity(), 2000,
                              0.02f, false}),
    [](const testing::TestParamInfo<BreakCase>& i) { return std::string(i.param.name); });

TEST_F(JointTest, ABreakForceThatIsNoForceIsWarnedAndNeverBreaks) {
    LogCapture log;
    GameObject& o = bar("Sign", true);
    auto* weld = o.addComponent<FixedJoint>();
    weld->breakForce = -5;
    steps(20);
    EXPECT_TRUE(weld->isHeld());
    EXPECT_EQ(log.count("breakForce -5"), 1);
}

TEST_F(JointTest, LimitsThatMakeNoSenseAreWarnedOnceAndTheJointIsStillMade) {
    LogCapture log;
    HingeJoint* h = &hinge(bar("Gate", false));
    h->lowerAngle = 30;
    h->upperAngle = -30;
    ConeTwistJoint* c = &cone(box("Lamp", {3, 0, 0}, {0.2f, 0.8f, 0.2f}, 2));
    c->twistSpan = -10;
    c->swing1Span = 200;
    steps(5);
    EXPECT_EQ(constraintsInWorld(), 2);
    EXPECT_EQ(log.count("lowerAngle 30 is above upperAngle -30"), 1);
    EXPECT_EQ(log.count("twistSpan -10 is outside 0..180 degrees; 0 is used"), 1);
    EXPECT_EQ(log.count("swing1Span 200 is outside 0..180 degrees; 180 is used"), 1);
}

// --- lifetime ----------------------------------------------------------------------------------

struct EndCase {
    const char* name;
    // Ends one side of a door hinged to its frame; returns whether the door still exists.
    std::function<bool(World&, GameObject& door, GameObject& frame)> end;
};

class JointEndTest : public JointTest, public testing::WithParamInterface<EndCase> {};

// Run under the sanitizers: a constraint left pointing at a freed Bullet body is a use after
// free in the next step.
TEST_P(JointEndTest, AJointWhoseSideEndsLeavesNoConstraintBehind) {
    GameObject& frame = bar("Frame", false);
    frame.getComponent<RigidBody>()->isKinematic = true;
    GameObject& door = box("Door", {0.6f, 0, 0}, {1, 0.8f, 0.05f}, 10);
    hang(door, frame);
    steps(5);
    ASSERT_EQ(constraintsInWorld(), 1);
    const bool doorLeft = GetParam().end(world, door, frame);
    steps(30);
    EXPECT_EQ(constraintsInWorld(), 0);
    if (doorLeft) {
        EXPECT_FALSE(door.getComponent<HingeJoint>()->isHeld());
        EXPECT_LT(door.transform().position().y, -0.5f) << "nothing holds the door up any more";
    }
}

INSTANTIATE_TEST_SUITE_P(Joints, JointEndTest,
                         testing::Values(EndCase{"ConnectedObjectDestroyed",
                                                 [](World& w, GameObject&, GameObject& frame) {
                                                     w.destroy(frame);
                                                     return true;
                                                 }},
                                         EndCase{"ConnectedBodyRemoved",
                                                 [](World& w, GameObject&, GameObject& frame) {
                                                     w.destroy(*frame.getComponent<RigidBody>());
                                                     return true;
                                                 }},
                                         EndCase{"OwnObjectDestroyed",
                                                 [](World& w, GameObject& door, GameObject&) {
                                                     w.destroy(door);
                                                     return false;
                                                 }},
                                         EndCase{"OwnBodyRemoved",
                                                 [](World& w, GameObject& door, GameObject&) {
                                                     w.destroy(*door.getComponent<RigidBody>());
                                                     return false;
                                                 }},
                                         EndCase{"JointDestroyed",
                                                 [](World& w, GameObject& door, GameObject&) {
                                                     w.destroy(*door.getComponent<HingeJoint>());
                                                     return false;
                                                 }}),
                         [](const testing::TestParamInfo<EndCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(JointTest, AJointOutlivesItsBodiesBeingRebuiltAndSwitchedOff) {
    GameObject& frame = bar("Frame", false);
    frame.getComponent<RigidBody>()->isKinematic = true;
    GameObject& door = box("Door", {0.6f, 0, 0}, {1, 0.8f, 0.05f}, 10);
    HingeJoint* h = hang(door, frame);
    door.getComponent<RigidBody>()->setAngularVelocity({0, 2, 0});
    steps(10);
    const Vector3 pivot{0.1f, 0, 0};
    const float swinging = pivotGap(*h, pivot, {0.6f, 0, 0}, Vector3::zero());
    // A layer change rebuilds both Bullet bodies; the joint is made again on the new ones, with
    // its rest pose kept (not the swung pose it is in now).
    door.setLayer(3);
    frame.setLayer(3);
    steps(10);
    EXPECT_TRUE(h->isHeld());
    EXPECT_EQ(constraintsInWorld(), 1);
    EXPECT_LT(pivotGap(*h, pivot, {0.6f, 0, 0}, Vector3::zero()), swinging + 0.005f);
    frame.setActive(false);
    steps(5);
    EXPECT_EQ(constraintsInWorld(), 0);
    // The door sagged while the frame was away; the joint pulls it back to the same pivot.
    frame.setActive(true);
    steps(50);
    EXPECT_EQ(constraintsInWorld(), 1) << "made again when its body comes back";
    EXPECT_LT(pivotGap(*h, pivot, {0.6f, 0, 0}, Vector3::zero()), swinging + 0.005f);
}

TEST_F(JointTest, JointsWithoutABodyOrToThemselvesAreWarnedOnceAndNeverMade) {
    LogCapture log;
    GameObject& lone = world.createObject("Lone");
    lone.addComponent<HingeJoint>();
    GameObject& selfish = box("Selfish", Vector3::zero(), Vector3::one());
    selfish.addComponent<FixedJoint>()->connectedBody = selfish.getComponent<RigidBody>();
    steps(10);
    EXPECT_EQ(constraintsInWorld(), 0);
    EXPECT_EQ(log.count("needs a Rigidbody"), 1);
    EXPECT_EQ(log.count("to itself"), 1);
}

} // namespace
} // namespace vyr::test
