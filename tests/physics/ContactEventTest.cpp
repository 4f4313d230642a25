/*
 * Checks which contact events the physics world sends, to whom and in what order. Objects carry a
 * ContactRecorder, the world is stepped, and the recorded strings and collisions are compared with
 * what the geometry predicts. Triggers come first, then solid collisions, child colliders under a
 * parent's body, the end of an overlap by removal, and layers that ignore each other.
 */
#include "physics/PhysicsTestSupport.h"

namespace vyr::test {
namespace {

class ContactEventTest : public PhysicsTest {
protected:
    // A 2 m trigger cube at the origin with a recorder.
    GameObject& zone(Vector3 position = {}) {
        GameObject& z = staticBox("Zone", position, {2, 2, 2});
        z.getComponent<BoxCollider>()->isTrigger = true;
        z.addComponent<ContactRecorder>();
        return z;
    }
    // A ball that floats at `speed` along x.
    GameObject& movingBall(Vector3 position, float speed) {
        GameObject& b = sphere("Ball", position, 0.5f);
        auto* body = b.getComponent<RigidBody>();
        // Without gravity the ball keeps its height and speed, so the moment it meets something
        // follows from distance over speed.
        body->useGravity = false;
        body->setVelocity({speed, 0, 0});
        b.addComponent<ContactRecorder>();
        return b;
    }
};

// The ball goes from x = -3 to x = 4 and overlaps the zone while its center is between -1.5 and
// 1.5. The first overlapping step is the enter, which leaves 29 of the 30 for stays.
TEST_F(ContactEventTest, ATriggerReportsEnterThenStayEveryStepThenExitAndNeverPushes) {
    GameObject& z = zone();
    GameObject& ball = movingBall({-3, 0, 0}, 5);
    seconds(1.4f);

    const auto& heard = z.getComponent<ContactRecorder>()->events;
    // Guards front(), back() and the unsigned size() - 2 below, which would wrap around on a
    // shorter list.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), "triggerEnter:Ball");
    EXPECT_EQ(heard.back(), "triggerExit:Ball");
    for (size_t i = 1; i + 1 < heard.size(); ++i)
        EXPECT_EQ(heard[i], "triggerStay:Ball") << i;
    // 3 m of overlap (zone width plus the ball) at 5 m/s: 30 steps, give or take the one-step lag
    // of contact detection.
    EXPECT_NEAR(double(heard.size() - 2), 29, 2);
    EXPECT_EQ(ball.getComponent<ContactRecorder>()->count("triggerEnter:Zone"), 1);
    EXPECT_EQ(ball.getComponent<ContactRecorder>()->count("triggerExit:Zone"), 1);
    // An unchanged velocity shows that the zone neither slowed nor deflected the ball.
    EXPECT_TRUE(near(ball.getComponent<RigidBody>()->velocity(), {5, 0, 0}, 1e-4f));
}

// The pillar stands inside the zone, but neither object has a RigidBody, so the overlap must
// produce no event.
TEST_F(ContactEventTest, TriggersNeedAMovingSideStaticOverlapsStaySilent) {
    GameObject& z = zone();
    staticBox("Pillar", {0.5f, 0, 0}, {1, 1, 1});
    seconds(0.2f);
    EXPECT_TRUE(z.getComponent<ContactRecorder>()->events.empty());
}

// The zone is carried by its transform from x = -5 to 4.6 across a resting ball. At 0.4 m a step
// the 3 m of overlap last several steps, so the pass cannot be skipped, and it must count as one
// enter.
TEST_F(ContactEventTest, ATriggerOnAnObjectWithoutABodyFollowsItsTransform) {
    GameObject& z = zone({-5, 0, 0});
    GameObject& ball = sphere("Ball", {0, 0, 0}, 0.5f);
    ball.getComponent<RigidBody>()->useGravity = false;
    for (int i = 0; i < 25; ++i) {
        z.transform().setPosition({-5 + 0.4f * float(i), 0, 0});
        steps(1);
    }
    EXPECT_EQ(z.getComponent<ContactRecorder>()->count("triggerEnter:Ball"), 1);
}

struct SpeedCase {
    const char* name;
    float speed;    // m/s towards the wall
    bool aboveFive; // what the game's "relative speed > 5" test must answer
};

class CollisionSpeedTest : public ContactEventTest,
                           public testing::WithParamInterface<SpeedCase> {};

const SpeedCase speedCases[] = {
    {.name = "AtFive", .speed = 5.0f, .aboveFive = false},
    {.name = "JustAboveFive", .speed = 5.1f, .aboveFive = true},
};

// The ball touches the wall's face at x = 2.5 when its center is at 2. The reported speed has to
// be the one before the impact was resolved, and exact enough that a ball at 5 does not come out
// above 5.
TEST_P(CollisionSpeedTest, ReportsTheSpeedAtWhichTheBodiesMet) {
    const SpeedCase& c = GetParam();
    staticBox("Wall", {3, 0, 0}, {1, 10, 10}).addComponent<ContactRecorder>();
    GameObject& ball = movingBall({0, 0, 0}, c.speed);
    seconds(1.0f);
    const auto& enters = ball.getComponent<ContactRecorder>()->collisionEnters;
    ASSERT_EQ(enters.size(), 1u);
    EXPECT_NEAR(enters[0].relativeVelocity.magnitude(), c.speed, 1e-4f);
    EXPECT_EQ(enters[0].relativeVelocity.magnitude() > 5, c.aboveFive);
    // The wall, which the ball ran into, now moves towards the ball as the ball sees it.
    EXPECT_LT(enters[0].relativeVelocity.x, 0);
    EXPECT_LT(ball.getComponent<RigidBody>()->velocity().x, 0.5f * c.speed); // it was stopped
}

INSTANTIATE_TEST_SUITE_P(Speeds, CollisionSpeedTest, testing::ValuesIn(speedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The crate drops half a metre onto the floor. Each side must be told of the other: the crate sees
// a collider without a body, the floor sees the crate's body.
TEST_F(ContactEventTest, BothSidesHearACollisionWithTheOtherSideAndItsContacts) {
    GameObject& floor = ground();
    floor.addComponent<ContactRecorder>();
    GameObject& crate = box("Crate", {0, 1, 0}, {1, 1, 1});
    crate.addComponent<ContactRecorder>();
    seconds(1.0f);

    auto* crateHeard = crate.getComponent<ContactRecorder>();
    auto* floorHeard = floor.getComponent<ContactRecorder>();
    ASSERT_EQ(crateHeard->collisionEnters.size(), 1u);
    ASSERT_EQ(floorHeard->collisionEnters.size(), 1u);
    // These refer to elements of vectors that may move when another enter is recorded, so they are
    // read before the world is stepped again.
    const Collision& onCrate = crateHeard->collisionEnters[0];
    const Collision& onFloor = floorHeard->collisionEnters[0];
    EXPECT_EQ(onCrate.collider, floor.getComponent<Collider>());
    EXPECT_EQ(onCrate.rigidbody, nullptr);
    EXPECT_EQ(onFloor.rigidbody, crate.getComponent<RigidBody>());
    ASSERT_GT(onCrate.contactCount, 0);
    // The normal points towards the object that receives the event, so the two sides get opposite
    // directions for the same contact.
    EXPECT_TRUE(near(onCrate.contacts[0].normal, Vector3::up(), 1e-3f));
    EXPECT_TRUE(near(onFloor.contacts[0].normal, Vector3::down(), 1e-3f));
    EXPECT_NEAR(onCrate.contacts[0].point.y, 0, 0.05f);
    EXPECT_GT(crateHeard->count("collisionStay:Ground"), 20);

    // Lifting the crate far away ends the contact without a bounce; two steps leave room for the
    // change to be noticed.
    crate.transform().setPosition({0, 20, 0});
    steps(2);
    EXPECT_EQ(crateHeard->count("collisionExit:Ground"), 1);
    EXPECT_EQ(floorHeard->count("collisionExit:Crate"), 1);
}

TEST_F(ContactEventTest, AChildColliderReportsToItsOwnObjectAndToTheBodysObject) {
    staticBox("Wall", {3, 0, 0}, {1, 10, 10});
    GameObject& car = world.createObject("Car");
    auto* body = car.addComponent<RigidBody>();
    body->useGravity = false;
    auto* carHeard = car.addComponent<ContactRecorder>();
    GameObject& bumper = world.createObject("Bumper", &car.transform());
    bumper.transform().setLocalPosition({0.5f, 0, 0});
    bumper.addComponent<BoxCollider>()->size = {0.2f, 1, 1};
    auto* bumperHeard = bumper.addComponent<ContactRecorder>();
    body->setVelocity({4, 0, 0});
    seconds(1.0f);
    ASSERT_EQ(carHeard->collisionEnters.size(), 1u);
    EXPECT_EQ(carHeard->collisionEnters[0].thisCollider, bumper.getComponent<Collider>());
    EXPECT_EQ(bumperHeard->count("collisionEnter:Wall"), 1);
}

// The post spans y = -2 to 2. With the car at y = -3.5 its box stays below the post while the
// sensor, 3 m higher, crosses it at -1 to 0. The 6 m drive carries the sensor in and out again.
TEST_F(ContactEventTest, ATriggerOnABodyMovesWithItAndNeverTouchesItsOwnBody) {
    GameObject& post = staticBox("Post", {3, 0, 0}, {0.5f, 4, 0.5f});
    auto* postHeard = post.addComponent<ContactRecorder>();
    GameObject& car = world.createObject("Car");
    auto* body = car.addComponent<RigidBody>();
    body->useGravity = false;
    car.addComponent<BoxCollider>()->size = {1, 1, 1};
    GameObject& sensor = world.createObject("Sensor", &car.transform());
    sensor.transform().setLocalPosition({0, 3, 0}); // above the body, level with the post's top
    auto* sensorBox = sensor.addComponent<BoxCollider>();
    sensorBox->size = {1, 1, 1};
    sensorBox->isTrigger = true;
    auto* sensorHeard = sensor.addComponent<ContactRecorder>();
    auto* carHeard = car.addComponent<ContactRecorder>();
    body->setVelocity({0, 0, 0});
    steps(5);
    EXPECT_TRUE(sensorHeard->events.empty());   // the body's own box is not an overlap
    car.transform().setPosition({0, -3.5f, 0}); // the body passes under the post
    body->setVelocity({5, 0, 0});
    seconds(1.2f);
    EXPECT_EQ(sensorBox->attachedRigidbody(), body);
    EXPECT_EQ(sensorHeard->count("triggerEnter:Post"), 1);
    EXPECT_EQ(sensorHeard->count("triggerExit:Post"), 1);
    EXPECT_EQ(carHeard->count("triggerEnter:Post"), 1); // the body's object hears it too
    EXPECT_EQ(postHeard->count("triggerEnter:Sensor"), 1);
    // The count goes by prefix, so this covers collision enters, stays and exits at once.
    EXPECT_EQ(postHeard->count("collision"), 0);
}

enum class Removal { DisableCollider, DeactivateObject, DestroyObject };

struct RemovalCase {
    const char* name;
    Removal how;
};

class OverlapEndTest : public ContactEventTest, public testing::WithParamInterface<RemovalCase> {};

const RemovalCase removalCases[] = {
    {.name = "DisablingTheCollider", .how = Removal::DisableCollider},
    {.name = "DeactivatingItsObject", .how = Removal::DeactivateObject},
    {.name = "DestroyingItsObject", .how = Removal::DestroyObject},
};

// The ball rests in the middle of the zone, so removing the zone is the one thing that can end the
// overlap.
TEST_P(OverlapEndTest, EndsTheOverlapWithAnExitAndNoMoreStays) {
    GameObject& z = zone();
    GameObject& ball = movingBall({0, 0, 0}, 0);
    steps(3);
    auto* ballHeard = ball.getComponent<ContactRecorder>();
    ASSERT_EQ(ballHeard->count("triggerEnter:Zone"), 1);
    switch (GetParam().how) {
    case Removal::DisableCollider: z.getComponent<BoxCollider>()->setEnabled(false); break;
    case Removal::DeactivateObject: z.setActive(false); break;
    // After this case z refers to a destroyed object, so everything below goes through the ball's
    // recorder.
    case Removal::DestroyObject: world.destroyImmediate(z); break;
    }
    // No step has run since the removal: the exit has to be sent by the removal itself.
    EXPECT_EQ(ballHeard->count("triggerExit:Zone"), 1);
    const int stays = ballHeard->count("triggerStay:Zone");
    steps(3);
    EXPECT_EQ(ballHeard->count("triggerStay:Zone"), stays);
    EXPECT_EQ(ballHeard->count("triggerExit:Zone"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, OverlapEndTest, testing::ValuesIn(removalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ground is on layer 0, so the ghost must fall through it. The pair is set as 9, 0 and read
// back as 0, 9 because order must not matter, and layer 9 must still collide with itself.
TEST_F(ContactEventTest, ALayerPairThatDoesNotCollidePassesThrough) {
    ground();
    GameObject& ghost = sphere("Ghost", {0, 2, 0}, 0.5f);
    ghost.setLayer(9);
    physics.setLayersCollide(9, 0, false);
    seconds(1.0f);
    EXPECT_LT(ghost.transform().position().y, -1);
    EXPECT_FALSE(physics.layersCollide(0, 9));
    EXPECT_TRUE(physics.layersCollide(9, 9));
}

} // namespace
} // namespace vyr::test
