/*
 * Runs 2D bodies through a real simulation and compares their motion with hand-worked figures for
 * gravity, forces, frozen axes, body types, teleports and collider changes. Most tests build a
 * scene with the fixture's helpers, set plain fields on the body, step the world and then read the
 * result from the transform or the body. body() has already released the object by the time those
 * fields are set, so the tests also rely on later field changes being picked up by a following
 * step. A step is 0.02 s, which makes 50 steps one second. The last test builds its own world so
 * that the physics service can come and go.
 */
#include "physics2d/Physics2DTestSupport.h"

#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace vyr::test {
namespace {

using BodyTest = Physics2DTest;

struct GravityCase {
    const char* name;
    float gravityScale;
    float expectedDrop; // metres after 50 steps of 0.02 s under 9.81 m/s²
};

class GravityScale : public Physics2DTest, public testing::WithParamInterface<GravityCase> {};

// Box2D integrates velocity first: after n steps the drop is g·dt²·n(n+1)/2 = 5.003 m for g·s 9.81.
const GravityCase gravityCases[] = {
    {.name = "ZeroFloats", .gravityScale = 0, .expectedDrop = 0},
    {.name = "OneFallsWithTheWorld", .gravityScale = 1, .expectedDrop = 5.003f},
    {.name = "ThreeFallsThreeTimesAsFar", .gravityScale = 3, .expectedDrop = 15.009f},
    {.name = "NegativeRises", .gravityScale = -1, .expectedDrop = -5.003f},
};

TEST_P(GravityScale, ScalesTheFallOfAFreeBody) {
    RigidBody2D& rb = body("Block", {0, 0});
    rb.gravityScale = GetParam().gravityScale;
    steps(50);
    // The drop is the negated y, so the body with a negative scale, which rises, gives a negative
    // drop.
    EXPECT_NEAR(-xy(rb.gameObject()).y, GetParam().expectedDrop, 0.01f);
    EXPECT_NEAR(rb.velocity().x, 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Physics2D, GravityScale, testing::ValuesIn(gravityCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, WorldGravityIsEarthsAndCanBeChanged) {
    EXPECT_EQ(physics.gravity(), (Vector2{0, -9.81f}));
    physics.setGravity({2, 0});
    RigidBody2D& rb = body("Block", {0, 0});
    steps(10);
    // Ten steps of 0.02 s at 2 m/s² give 0.4 m/s sideways. The y check shows that the new gravity
    // replaces the old one rather than adding to it.
    EXPECT_NEAR(rb.velocity().x, 0.4f, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-6f);
}

TEST_F(BodyTest, BoxLandingOnAPlatformComesToRestOnItsTop) {
    platform("Ground", {0, -1}); // top at -0.5
    RigidBody2D& rb = body("Block", {0, 2});
    // Falling 2 m takes about 0.64 s of these 3 s, which leaves time to settle and fall asleep.
    steps(150);
    EXPECT_NEAR(xy(rb.gameObject()).y, 0.0f, 0.02f); // half height above the top
    EXPECT_NEAR(rb.velocity().magnitude(), 0, 0.01f);
    EXPECT_NEAR(rb.rotation(), 0, 0.1f);
    EXPECT_FALSE(rb.isAwake()) << "a body at rest falls asleep";
}

struct TippingCase {
    const char* name;
    bool freezeRotation;
    bool expectTurned;
};

class TippingOverAnEdge : public Physics2DTest, public testing::WithParamInterface<TippingCase> {};

const TippingCase tippingCases[] = {
    {.name = "FreeBodyTipsOver", .freezeRotation = false, .expectTurned = true},
    {.name = "FrozenRotationStaysUpright", .freezeRotation = true, .expectTurned = false},
};

TEST_P(TippingOverAnEdge, TurnsOnlyWhenRotationIsFree) {
    // The box lands with three quarters of its width beyond the platform's right edge.
    platform("Ground", {0, -1}, {2, 1});
    // The box spans x from 0.75 to 1.75 and the platform ends at 1. Its centre at 1.25 is past the
    // edge, so nothing but frozen rotation can keep it upright.
    RigidBody2D& rb = body("Block", {1.25f, 1});
    rb.freezeRotation = GetParam().freezeRotation;
    steps(60);
    // deltaAngle gives the shortest turn from 0, and fabs makes the check independent of the
    // direction of the tip.
    const float turned = std::fabs(mathf::deltaAngle(0, rb.rotation()));
    if (GetParam().expectTurned) {
        EXPECT_GT(turned, 10.0f);
    } else {
        EXPECT_LT(turned, 1e-3f);
        EXPECT_EQ(rb.angularVelocity(), 0.0f);
    }
    // The two angles may differ by whole turns, so the body's is wrapped into 0 to 360 first: a
    // body at -30 matches a transform at 330.
    EXPECT_NEAR(rb.gameObject().transform().eulerAngles().z, mathf::repeat(rb.rotation(), 360),
                0.01f)
        << "the transform follows the body's turn";
}

INSTANTIATE_TEST_SUITE_P(Physics2D, TippingOverAnEdge, testing::ValuesIn(tippingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, FrozenXFallsStraightDownWhateverPushesIt) {
    RigidBody2D& rb = body("Platform", {1, 0});
    rb.freezePositionX = true;
    rb.freezeRotation = true;
    // The freeze has to cancel a velocity set directly as well as the push from the collision,
    // hence both in one test.
    rb.setVelocity({5, 0});
    // A heavy ball strikes it from the side on its way down.
    RigidBody2D& ball = body("Ball", {-1, 0});
    ball.mass = 10;
    ball.gravityScale = 1;
    // The gap between the two boxes is 1 m, closed in about 0.1 s at 10 m/s. Both fall at the same
    // rate meanwhile, so they are still level when they meet.
    ball.setVelocity({10, 0});
    steps(30);
    EXPECT_FLOAT_EQ(xy(rb.gameObject()).x, 1.0f);
    EXPECT_EQ(rb.velocity().x, 0.0f);
    EXPECT_LT(xy(rb.gameObject()).y, -1.0f);
    EXPECT_NEAR(rb.rotation(), 0, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyMovesByItsVelocityAndIgnoresGravity) {
    RigidBody2D& rb = body("Lift", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
    rb.setVelocity({2, 1});
    steps(50);
    // 50 steps make one second, so the distance covered equals the velocity: 2 m across and 1 m
    // up.
    EXPECT_NEAR(xy(rb.gameObject()).x, 2.0f, 1e-3f);
    EXPECT_NEAR(xy(rb.gameObject()).y, 1.0f, 1e-3f);
    EXPECT_EQ(rb.velocity(), (Vector2{2, 1}));
}

TEST_F(BodyTest, KinematicBodyCarriesADynamicOneAndIsNotPushedBack) {
    RigidBody2D& lift = body("Lift", {0, 0}, {4, 1}, RigidbodyType2D::Kinematic);
    RigidBody2D& rider = body("Rider", {0, 1.2f});
    steps(50); // the rider settles on the lift
    lift.setVelocity({0, 1});
    // Measured after the rider has settled and before the lift has moved, so the difference below
    // holds the ride alone and not the 0.2 m drop onto the lift.
    const float riderStart = xy(rider.gameObject()).y;
    steps(50);
    EXPECT_NEAR(xy(lift.gameObject()).y, 1.0f, 1e-3f);
    EXPECT_NEAR(xy(rider.gameObject()).y - riderStart, 1.0f, 0.05f);
}

struct ForceCase {
    const char* name;
    ForceMode2D mode;
    Vector2 force;            // N, or N·s for an impulse
    float mass;               // kg
    Vector2 expectedVelocity; // m/s after one step, with gravity off
};

class AddForce : public Physics2DTest, public testing::WithParamInterface<ForceCase> {};

// The minigame's jump: (95, 440) as a force lasts one 0.02 s step.
const ForceCase forceCases[] = {
    {.name = "ForceActsForOneStep",
     .mode = ForceMode2D::Force,
     .force = {95, 440},
     .mass = 1,
     .expectedVelocity = {1.9f, 8.8f}},
    {.name = "ForceOnAHeavierBodyMovesItLess",
     .mode = ForceMode2D::Force,
     .force = {95, 440},
     .mass = 2,
     .expectedVelocity = {0.95f, 4.4f}},
    {.name = "ImpulseActsAtOnce",
     .mode = ForceMode2D::Impulse,
     .force = {3, 8},
     .mass = 1,
     .expectedVelocity = {3, 8}},
    {.name = "ImpulseOnAHeavierBody",
     .mode = ForceMode2D::Impulse,
     .force = {3, 8},
     .mass = 4,
     .expectedVelocity = {0.75f, 2}},
};

// A force adds F · 0.02 / mass in its step, so 440 N on 2 kg gives 4.4 m/s. An impulse adds J /
// mass, so 8 N·s on 4 kg gives 2 m/s.
TEST_P(AddForce, ChangesVelocityByItsModeAndTheBodysMass) {
    // A large box: the configured mass counts, not its area.
    RigidBody2D& rb = body("Block", {0, 0}, {3, 2});
    rb.gravityScale = 0;
    rb.mass = GetParam().mass;
    // This step lets the gravity scale and mass set above reach the body before the push depends
    // on them.
    steps(1);
    rb.addForce(GetParam().force, GetParam().mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedVelocity.x, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, GetParam().expectedVelocity.y, 1e-3f);
    // A force that was kept for a second step would double the first row's 8.8 to 17.6.
    steps(1);
    EXPECT_NEAR(rb.velocity().y, GetParam().expectedVelocity.y, 1e-3f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(Physics2D, AddForce, testing::ValuesIn(forceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
    platform("Ground", {0, -1});
    RigidBody2D& rb = body("Block", {0, 0});
    steps(100);
    // The body must be asleep before the move; otherwise the fall at the end would not show that a
    // teleport wakes it.
    ASSERT_FALSE(rb.isAwake());
    rb.gameObject().transform().setPosition({-1.5f, 3, 0});
    rb.gameObject().transform().setEulerAngles({0, 0, 30});
    steps(1);
    EXPECT_NEAR(rb.position().x, -1.5f, 1e-4f);
    EXPECT_GT(rb.position().y, 2.9f);
    EXPECT_NEAR(rb.rotation(), 30, 0.01f);
    steps(100);
    // Tilted by 30 degrees, the box has its centre 0.68 above its lowest corner, so it is at about
    // 0.18 when it first touches the platform. The limit of 0.3 leaves room for that.
    EXPECT_LT(xy(rb.gameObject()).y, 0.3f) << "it woke up and fell again";
}

TEST_F(BodyTest, BodyTypeChangesTakeEffectAtTheNextStep) {
    RigidBody2D& rb = body("Platform", {0, 0}, {1, 1}, RigidbodyType2D::Static);
    steps(20);
    EXPECT_EQ(xy(rb.gameObject()), (Vector2{0, 0}));
    rb.bodyType = RigidbodyType2D::Dynamic;
    rb.gravityScale = 3;
    steps(20);
    const float fallen = -xy(rb.gameObject()).y;
    // The fall counts from the step that follows the change, not from the 20 static steps: 3 ·
    // 9.81 · 0.0004 · 210 = 2.47 m.
    EXPECT_NEAR(fallen, 3 * 9.81f * 0.0004f * 20 * 21 / 2, 0.01f);
    rb.bodyType = RigidbodyType2D::Static;
    steps(20);
    EXPECT_NEAR(-xy(rb.gameObject()).y, fallen, 1e-5f);
    EXPECT_EQ(rb.velocity(), Vector2{});
}

TEST_F(BodyTest, ChildCollidersMakeOneBody) {
    platform("Ground", {0, -1}, {20, 1});
    // The object is created inactive and released once both circles are in place, so the body
    // starts with its full set of shapes. The parent has no collider of its own, and any support
    // must come from the children.
    GameObject& o = world.createObject("Dumbbell", nullptr, false);
    auto* rb = o.addComponent<RigidBody2D>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject& end = world.createObject("End", &o.transform());
        end.transform().setLocalPosition({x, 0, 0});
        end.addComponent<CircleCollider2D>()->radius = 0.5f;
    }
    o.transform().setPosition({0, 2, 0});
    world.release(o);
    steps(150);
    // Both circles rest on the ground: the body sits level at the circles' radius above it.
    EXPECT_NEAR(xy(o).y, 0.0f, 0.02f);
    EXPECT_NEAR(rb->rotation(), 0, 0.5f);
    const auto* first = o.transform().child(0)->gameObject().getComponent<CircleCollider2D>();
    EXPECT_EQ(first->attachedRigidbody(), rb);
}

TEST_F(BodyTest, ColliderAddedBeforeItsBodyJoinsTheBody) {
    GameObject& o = world.createObject("Block", nullptr, false);
    auto* box = o.addComponent<BoxCollider2D>();
    auto* rb = o.addComponent<RigidBody2D>();
    world.release(o);
    // Checked before any step: the link between collider and body must exist as soon as the object
    // is released, whichever component was added first.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    steps(10);
    EXPECT_LT(xy(o).y, -0.1f);
}

TEST_F(BodyTest, DisablingTheBodyLeavesItsColliderAsScenery) {
    RigidBody2D& rb = body("Block", {0, 2});
    steps(5);
    rb.setEnabled(false);
    auto* box = rb.gameObject().getComponent<BoxCollider2D>();
    // The collider lets go of the body at once, without waiting for a step.
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    const float y = xy(rb.gameObject()).y;
    // Scenery still stops what falls on it.
    RigidBody2D& other = body("Other", {0, y + 3});
    steps(150);
    // Each box is 1 high, so the two centres end up 1 apart. The exact comparison after it shows
    // that the disabled body neither falls further nor gives way under the impact.
    EXPECT_NEAR(xy(other.gameObject()).y, y + 1, 0.02f);
    EXPECT_EQ(xy(rb.gameObject()).y, y);
}

TEST_F(BodyTest, StaticColliderFollowsItsTransform) {
    GameObject& ground = platform("Ground", {0, -1});
    RigidBody2D& rb = body("Block", {5, 2});
    // Before the move the platform covers x from -2 to 2 and the block at 5 would miss it.
    // Afterwards it covers 3 to 7, so the block can land only if the collider moved with the
    // transform.
    ground.transform().setPosition({5, -1, 0});
    steps(150);
    EXPECT_NEAR(xy(rb.gameObject()).y, 0.0f, 0.02f);
}

TEST_F(BodyTest, ResizedColliderReshapesTheBody) {
    platform("Ground", {0, -1});
    RigidBody2D& rb = body("Block", {0, 1});
    steps(100);
    // The block rests at height 0 when it grows, which sinks its lower end 1 m into the platform.
    // It has to be pushed out until its centre is 1.5 above the top at -0.5, which is 1.
    rb.gameObject().getComponent<BoxCollider2D>()->size = {1, 3};
    steps(150);
    EXPECT_NEAR(xy(rb.gameObject()).y, 1.0f, 0.02f);
}

// Components must cope with a service that is absent, appears later and goes away before they do.
// The inner scope ends the service's life while both objects still exist.
TEST(Physics2DService, BodiesWithoutTheServiceStayStillAndOutliveIt) {
    World world;
    GameObject& o = world.createObject("Block");
    auto* rb = o.addComponent<RigidBody2D>();
    o.addComponent<BoxCollider2D>();
    world.frame(0.5);
    EXPECT_EQ(rb->box2dBody(), nullptr);
    EXPECT_EQ(o.transform().position(), Vector3{});
    {
        Physics2DWorld physics(world);
        EXPECT_EQ(world.services().get<Physics2DWorld>(), &physics);
        GameObject& late = world.createObject("Late");
        late.addComponent<RigidBody2D>();
        late.addComponent<CircleCollider2D>();
        world.frame(0.5);
        EXPECT_LT(late.transform().position().y, -0.1f);
    }
    EXPECT_EQ(world.services().get<Physics2DWorld>(), nullptr);
    world.frame(0.5); // the body and collider that outlived the service do nothing, and no harm
    // Destroying the object now makes its components clean up with no service to detach from, and
    // the frame after it lets any delayed destruction run.
    world.destroy(o);
    world.frame(0.1);
}

} // namespace
} // namespace vyr::test
