#include "physics/PhysicsTestSupport.h"

#include <cmath>

namespace vyr::test {
namespace {

// The tests leave the world's gravity at its default, so the free fall check holds only while that
// default equals this value.
constexpr float g = 9.81f;

class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, FallsFreelyAsTheAnalyticSolutionWithinOneStepOfIntegrationError) {
    GameObject& ball = sphere("Ball", {0, 100, 0}, 0.5f);
    seconds(1.0f);
    const float t = 1.0f, dt = world.time().fixedDeltaTime();
    // Fifty steps each add g · 0.02 to the speed, which sums to g with no integration error. The
    // position does differ: moving with the already updated speed gives a fall of 5.003 m against
    // 4.905 m, and that gap of 0.098 m is the tolerance below.
    EXPECT_NEAR(ball.getComponent<RigidBody>()->velocity().y, -g * t, 1e-3f);
    // Semi-implicit Euler runs ahead of the parabola by g·dt·t / 2 after t seconds.
    EXPECT_NEAR(ball.transform().position().y, 100 - 0.5f * g * t * t, 0.5f * g * dt * t + 1e-3f);
    EXPECT_NEAR(ball.transform().position().x, 0, 1e-6f);
}

TEST_F(RigidBodyTest, ComesToRestOnABox) {
    ground();
    GameObject& ball = sphere("Ball", {0, 3, 0}, 0.5f);
    seconds(3.0f);
    // At rest the centre is one radius above the ground's top face at y 0; the 2 cm leave room for
    // contact penetration.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(ball.getComponent<RigidBody>()->velocity().magnitude(), 0.05f);
}

TEST_F(RigidBodyTest, MovingTheTransformTeleportsTheBodyWithoutSpuriousVelocity) {
    ground();
    GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    seconds(1.0f);
    auto* body = crate.getComponent<RigidBody>();
    // The crate must be at rest before the move, or a speed measured afterwards could not be
    // blamed on the teleport.
    ASSERT_LT(body->velocity().magnitude(), 0.05f);

    // Taken as motion within one step, this move of over 10 m would mean more than 500 m/s. The
    // height stays at the resting height so that no fall adds speed either.
    crate.transform().setPosition({10, 0.5f, 3});
    steps(5);
    EXPECT_TRUE(near(crate.transform().position(), {10, 0.5f, 3}, 0.02f));
    EXPECT_LT(body->velocity().magnitude(), 0.05f);

    // A moving body keeps its velocity across a teleport.
    GameObject& puck = sphere("Puck", {0, 50, 0}, 0.5f);
    auto* puckBody = puck.getComponent<RigidBody>();
    puckBody->useGravity = false;
    puckBody->setVelocity({2, 0, 0});
    steps(2);
    puck.transform().setPosition({-30, 50, 0});
    steps(1);
    EXPECT_TRUE(near(puckBody->velocity(), {2, 0, 0}, 1e-4f));
    // The step starts from the new position and still moves the puck on: -30 + 2 · 0.02 = -29.96.
    EXPECT_NEAR(puck.transform().position().x, -30 + 2 * world.time().fixedDeltaTime(), 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    bool torque;
    float expected; // change of the velocity (m/s) or angular velocity (rad/s) along the axis
};

class ForceModeTest : public PhysicsTest, public testing::WithParamInterface<ForceCase> {};

// Mass 2 kg, a sphere of radius 0.5 (inertia 0.2 kg·m²), an argument of 4 along the axis, one
// 0.02 s step.
const ForceCase forceCases[] = {
    {.name = "Force", .mode = ForceMode::Force, .torque = false, .expected = 4.0f / 2 * 0.02f},
    {.name = "Acceleration", .mode = ForceMode::Acceleration, .torque = false, .expected = 0.08f},
    {.name = "Impulse", .mode = ForceMode::Impulse, .torque = false, .expected = 2},
    {.name = "VelocityChange", .mode = ForceMode::VelocityChange, .torque = false, .expected = 4},
    {.name = "Torque", .mode = ForceMode::Force, .torque = true, .expected = 4 / 0.2f * 0.02f},
    {.name = "AngularAcceleration",
     .mode = ForceMode::Acceleration,
     .torque = true,
     .expected = 0.08f},
    {.name = "AngularImpulse", .mode = ForceMode::Impulse, .torque = true, .expected = 4 / 0.2f},
    {.name = "AngularVelocityChange",
     .mode = ForceMode::VelocityChange,
     .torque = true,
     .expected = 4},
};

TEST_P(ForceModeTest, ChangesTheVelocityByTheModesRuleInOneStep) {
    const ForceCase& c = GetParam();
    GameObject& ball = sphere("Ball", {0, 10, 0}, 0.5f, 2);
    auto* body = ball.getComponent<RigidBody>();
    body->useGravity = false;
    body->angularDrag = 0;
    // The angular impulse case reaches 20 rad/s, so the limit has to lie above that or the result
    // would be clipped.
    body->maxAngularVelocity = 100;
    if (c.torque)
        body->addTorque({0, 4, 0}, c.mode);
    else
        body->addForce({4, 0, 0}, c.mode);
    steps(1);
    const Vector3 v = c.torque ? body->angularVelocity() : body->velocity();
    EXPECT_NEAR(c.torque ? v.y : v.x, c.expected, c.expected * 1e-4f);
    // Forces act in one step only.
    steps(1);
    // With gravity and angular drag off, a force left over from the first step would be the one
    // thing to change the velocity here; in Force mode it would double it.
    const Vector3 after = c.torque ? body->angularVelocity() : body->velocity();
    EXPECT_TRUE(near(after, v, c.expected * 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest, testing::ValuesIn(forceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExplosionCase {
    const char* name;
    Vector3 body;    // position relative to the explosion at the origin
    float upwards;   // upwards modifier
    Vector3 impulse; // expected velocity change of a 1 kg body for strength 10, radius 10
};

class ExplosionTest : public PhysicsTest, public testing::WithParamInterface<ExplosionCase> {};

// An upwards modifier of 5 makes the push come from 5 m below the centre, so from (5, 0, 0) it
// points along (1, 1, 0). Its strength still follows the true distance, 10 · (1 - 5 / 10) = 5,
// which gives 5 / √2 on each axis.
const float diagonal = 5 / std::sqrt(2.0f);
const ExplosionCase explosionCases[] = {
    {.name = "HalfwayOutGetsHalfStrength", .body = {5, 0, 0}, .upwards = 0, .impulse = {5, 0, 0}},
    {.name = "NearTheCentreGetsNearlyAll", .body = {0, 0, -1}, .upwards = 0, .impulse = {0, 0, -9}},
    {.name = "UpwardsModifierLiftsThePush",
     .body = {5, 0, 0},
     .upwards = 5,
     .impulse = {diagonal, diagonal, 0}},
    {.name = "BeyondTheRadiusNothing", .body = {0, 10.5f, 0}, .upwards = 0, .impulse = {0, 0, 0}},
};

// The strength is 10 · (1 - distance / 10), measured to the body's centre: 5 at 5 m and 9 at 1 m.
// At 10.5 m the formula would turn negative and pull the body inwards, so it has to stop at zero.
TEST_P(ExplosionTest, PushesAwayFromTheCentreFallingOffLinearlyToTheRadius) {
    const ExplosionCase& c = GetParam();
    GameObject& ball = sphere("Ball", c.body, 0.5f, 1);
    auto* body = ball.getComponent<RigidBody>();
    body->useGravity = false;
    body->addExplosionForce(10, {0, 0, 0}, 10, c.upwards, ForceMode::Impulse);
    steps(1);
    EXPECT_TRUE(near(body->velocity(), c.impulse, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Positions, ExplosionTest, testing::ValuesIn(explosionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyTest, CentreOfMassAndInertiaAreAutomaticUntilSetAndThenUsed) {
    GameObject& plank = box("Plank", {0, 10, 0}, {2, 1, 1}, 3);
    auto* body = plank.getComponent<RigidBody>();
    body->useGravity = false;
    body->angularDrag = 0;
    // A 2 × 1 × 1 box of 3 kg: m/12 · (b² + c²) per axis.
    EXPECT_TRUE(near(body->inertiaTensor(), {0.5f, 1.25f, 1.25f}, 1e-5f));
    EXPECT_TRUE(near(body->centerOfMass(), Vector3::zero(), 1e-6f));

    body->setInertiaTensor({1, 2, 3});
    EXPECT_TRUE(near(body->inertiaTensor(), {1, 2, 3}));
    // With the tensor just set, 3 / 3 = 1 rad/s about z. The automatic value of 1.25 would have
    // given 2.4.
    body->addTorque({0, 0, 3}, ForceMode::Impulse);
    steps(1);
    EXPECT_TRUE(near(body->angularVelocity(), {0, 0, 1}, 1e-4f));

    // The step above turned the plank. Spin and rotation are reset so that the local offset of the
    // centre of mass lies along world x again and the numbers below hold.
    body->setAngularVelocity({});
    plank.transform().setRotation(Quaternion::identity());
    body->setCenterOfMass({1, 0, 0});
    EXPECT_TRUE(near(body->centerOfMass(), {1, 0, 0}));
    EXPECT_TRUE(near(body->worldCenterOfMass(), {1, 10, 0}, 1e-5f));
    // A push through the centre of mass moves without turning; the same push through the
    // object's origin turns it.
    body->addForceAtPosition({0, 0, 1}, {1, 10, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_TRUE(near(body->angularVelocity(), Vector3::zero(), 1e-5f));
    EXPECT_TRUE(near(body->velocity(), {0, 0, 1 / 3.0f}, 1e-5f));
    // The transform still holds the object's origin, not the centre of mass.
    EXPECT_NEAR(plank.transform().position().x, 0, 1e-5f);
    // The lever runs from the centre of mass to the origin and gives a turning impulse of +1 about
    // y. The inertia there is the 2 set earlier, which still applies after the centre was moved,
    // hence 0.5 rad/s.
    body->addForceAtPosition({0, 0, 1}, plank.transform().position(), ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(body->angularVelocity().y, 1.0f / 2.0f, 1e-4f); // r × J = (-1,0,0) × (0,0,1)
}

TEST_F(RigidBodyTest, ChildCollidersFormOneBodyWithAVolumeWeightedCentreOfMass) {
    GameObject& root = world.createObject("Root");
    root.transform().setPosition({0, 10, 0});
    auto* body = root.addComponent<RigidBody>();
    body->useGravity = false;
    GameObject& small = world.createObject("Small", &root.transform());
    small.transform().setLocalPosition({-1, 0, 0});
    small.addComponent<BoxCollider>();
    GameObject& big = world.createObject("Big", &root.transform());
    big.transform().setLocalPosition({1, 0, 0});
    big.addComponent<BoxCollider>()->size = {2, 2, 2};

    // (-1 · 1 + 1 · 8) / 9 = 7 / 9, where a plain average of the two centres would give 0. No step
    // has run, so the result must be up to date on request.
    EXPECT_TRUE(near(body->centerOfMass(), {7.0f / 9.0f, 0, 0}, 1e-5f)); // volumes 1 and 8
    EXPECT_EQ(small.getComponent<Collider>()->attachedRigidbody(), body);
    EXPECT_EQ(big.getComponent<Collider>()->attachedRigidbody(), body);
}

TEST_F(RigidBodyTest, ColliderJoinAndLeaveBodiesAsBodiesComeAndGo) {
    GameObject& crate = staticBox("Crate", {0, 5, 0}, {1, 1, 1});
    auto* box = crate.getComponent<BoxCollider>();
    steps(2);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_NEAR(crate.transform().position().y, 5, 1e-6f); // scenery stays put

    // The collider is older than the body and must join it at once, not at the next step.
    auto* body = crate.addComponent<RigidBody>();
    EXPECT_EQ(box->attachedRigidbody(), body);
    seconds(0.5f);
    const float fallen = crate.transform().position().y;
    // Half a second of falling covers about 1.25 m, which puts the crate near y 3.75.
    EXPECT_LT(fallen, 4);

    // Only the body component goes. The collider stays behind as scenery at the height it had
    // reached, and rays must find it there without a body.
    world.destroyImmediate(*body);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    steps(5);
    EXPECT_NEAR(crate.transform().position().y, fallen, 1e-6f);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, fallen, -5}, Vector3::forward(), 10, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RigidBodyTest, AForceAtAnOffCentrePointSpinsTheBody) {
    GameObject& ball = sphere("Ball", {0, 10, 0}, 0.5f, 1);
    auto* body = ball.getComponent<RigidBody>();
    body->useGravity = false;
    body->angularDrag = 0;
    // Pushing the right side forward turns the ball to the left (negative yaw).
    body->addForceAtPosition({0, 0, 0.5f}, {1, 10, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_TRUE(near(body->velocity(), {0, 0, 0.5f}, 1e-5f));
    EXPECT_TRUE(near(body->angularVelocity(), {0, -0.5f / 0.1f, 0}, 1e-3f)); // I = 0.1 kg·m²
    steps(5);
    // Six steps at -5 rad/s turn the ball by about -34°, which the 0 to 360 range of the angles
    // shows as roughly 326.
    EXPECT_LT(ball.transform().eulerAngles().y, 360);
    EXPECT_GT(ball.transform().eulerAngles().y, 270); // turned left
}

TEST_F(RigidBodyTest, FrozenAxesNeitherMoveNorTurn) {
    GameObject& ball = sphere("Ball", {0, 10, 0}, 0.5f);
    auto* body = ball.getComponent<RigidBody>();
    // Gravity stays on and the push below acts half a metre above the centre, so the constraints
    // have to cancel both a fall and a spin. Movement along x stays free.
    body->constraints = FreezePositionY | FreezeRotation;
    body->addForceAtPosition({3, 0, 0}, {0, 10.5f, 0}, ForceMode::Impulse);
    seconds(0.5f);
    EXPECT_NEAR(ball.transform().position().y, 10, 1e-5f);
    EXPECT_GT(ball.transform().position().x, 1);
    EXPECT_TRUE(near(body->angularVelocity(), Vector3::zero(), 1e-6f));
}

TEST_F(RigidBodyTest, DragSlowsByOneOverOnePlusDragTimesStep) {
    GameObject& ball = sphere("Ball", {0, 10, 0}, 0.5f);
    auto* body = ball.getComponent<RigidBody>();
    body->useGravity = false;
    body->drag = 2;
    body->setVelocity({10, 0, 0});
    steps(1);
    // 10 / 1.04 is 9.615. Subtracting drag · step · speed instead would give 9.6, which the
    // tolerance tells apart.
    EXPECT_NEAR(body->velocity().x, 10 / (1 + 2 * 0.02f), 1e-3f);
}

TEST_F(RigidBodyTest, AKinematicBodyFollowsItsTransformAndReportsItsVelocity) {
    GameObject& lift = box("Lift", {0, 0, 0}, {2, 0.2f, 2});
    auto* body = lift.getComponent<RigidBody>();
    body->isKinematic = true;
    // This step settles the body at its starting pose, so that the velocity later comes from the
    // loop's moves alone.
    steps(1);
    for (int i = 1; i <= 10; ++i) {
        lift.transform().setPosition({0, 0.1f * float(i), 0});
        steps(1);
    }
    EXPECT_NEAR(lift.transform().position().y, 1.0f, 1e-5f);
    // The body's speed is derived from how far its transform moved in a step: 0.1 m in 0.02 s is 5
    // m/s. Gravity is still enabled but must not pull a kinematic body down.
    EXPECT_NEAR(body->velocity().y, 0.1f / 0.02f, 1e-2f);
    EXPECT_NEAR(body->worldCenterOfMass().y, 1.0f, 1e-5f);
}

// A 1 x 1 x 5 box with its centre of mass off its middle (a compound shape, as on every
// aircraft) coming down at 50 m/s: about 0.8 m per step, so without a sweep the step that finds
// the contact has already sunk it deep into the ground.
struct FastHitCase {
    const char* name;
    float pitch;          // degrees about x
    Vector3 speed;        // m/s
    float deepestAllowed; // m below the ground's top
};

class FastBody : public PhysicsTest, public testing::WithParamInterface<FastHitCase> {};

TEST_P(FastBody, ContinuousCollisionMeetsTheGroundInsteadOfSinkingIntoIt) {
    const FastHitCase& c = GetParam();
    ground();
    GameObject& o = box("Fast", {0, 4, -45}, {1, 1, 5}, 650);
    o.transform().setRotation(Quaternion::euler(c.pitch, 0, 0));
    auto* body = o.getComponent<RigidBody>();
    body->setCenterOfMass({0, -0.05f, 0.6f});
    body->continuousCollision = true;
    body->setVelocity(c.speed);
    float deepest = 0, fastestUp = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        float low = 1e9f;
        for (int k = 0; k < 8; ++k) {
            const Vector3 corner{k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 2.5f : -2.5f};
            low = std::min(low, o.transform().transformPoint(corner).y);
        }
        deepest = std::min(deepest, low);
        fastestUp = std::max(fastestUp, body->velocity().y);
    }
    EXPECT_GT(deepest, -c.deepestAllowed);
    EXPECT_LT(fastestUp, 2) << "thrown back up";
    EXPECT_GT(o.transform().position().y, -1) << "went through the ground";
    // The sweep stops what runs into the ground, never what slides along it.
    EXPECT_GT(o.transform().position().z + 45, 0.6f * c.speed.z - 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    At50MetresPerSecond, FastBody,
    testing::Values(FastHitCase{"FlatMeetsTheGround", 0, {0, -50, 0}, 0.03f},
                    FastHitCase{"NoseDownMeetsTheGround", 45, {0, -35, 35}, 0.05f},
                    FastHitCase{"SlidingAlongTheGroundIsNotHeldBack", 0, {0, -1, 50}, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
