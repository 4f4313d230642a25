#include "physics/WheelTestSupport.h"

#include "platform/engine/math/Mathf.h"
#include "platform/physics/WheelHit.h"

#include <cmath>

namespace vyr::test {
namespace {

TEST_F(WheelTest, ACarStandsOnItsSpringsWithTheWheelsCarryingItsWeight) {
    TestCar c = settledCar();
    float total = 0;
    for (WheelCollider* w : c.wheels) {
        ASSERT_TRUE(w->isGrounded());
        WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit));
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0, 0.01f);
        EXPECT_EQ(hit.collider, world.find("Ground")->getComponent<BoxCollider>());
        total += hit.force;
        Vector3 pos;
        Quaternion rot;
        w->getWorldPose(pos, rot);
        EXPECT_NEAR(pos.y, wheelRadius, 0.01f) << "the visible wheel sits on the ground";
    }
    // The wheels together must carry 1500 · 9.81 = 14715 N. The margin of 300 N is about 2 %.
    EXPECT_NEAR(total, 1500 * 9.81f, 300);
    EXPECT_NEAR(c.body->velocity().magnitude(), 0, 0.01f);
    // Default spring: 35000 N/m from half travel; a quarter of the weight sinks it 0.105 m more.
    const float expectedCompression = 0.15f + 1500 * 9.81f / 4 / 35000;
    // The compression works out at 0.15 + 0.105 = 0.255 m, which leaves 0.045 m of the 0.3 m
    // travel. Going down from the mount by that length and then by the wheel's radius must end at
    // the ground, y 0.
    const float mountY = c.object().transform().position().y - 0.2f;
    EXPECT_NEAR(mountY - (0.3f - expectedCompression) - wheelRadius, 0, 0.01f);
}

TEST_F(WheelTest, AWheelInTheAirIsNotGroundedAndHangsAtFullTravel) {
    ground();
    TestCar c = car({0, 5, 0});
    // In this time the car falls only about 5 cm from its 5 m, so the wheels are still far from
    // the ground.
    seconds(0.1f);
    for (WheelCollider* w : c.wheels) {
        EXPECT_FALSE(w->isGrounded());
        WheelHit hit;
        // A negative force marks the struct, so a failed call that wrote into it would be noticed.
        hit.force = -1;
        EXPECT_FALSE(w->getGroundHit(hit));
        EXPECT_EQ(hit.force, -1) << "left untouched";
        Vector3 pos;
        Quaternion rot;
        w->getWorldPose(pos, rot);
        EXPECT_NEAR(w->transform().position().y - pos.y, 0.3f, 1e-4f);
    }
    // Falling 5 m takes about one second; the other second is for landing and settling.
    seconds(2);
    for (WheelCollider* w : c.wheels)
        EXPECT_TRUE(w->isGrounded()) << "landed";
}

TEST_F(WheelTest, MotorTorqueDrivesTheCarForward) {
    TestCar c = settledCar();
    c.setMotor(400);
    seconds(3);
    const Vector3 p = c.object().transform().position();
    EXPECT_GT(p.z, 5.0f);
    EXPECT_GT(c.speed(), 4.0f);
    EXPECT_NEAR(p.x, 0, 0.05f) << "straight on";
    for (WheelCollider* w : c.wheels)
        EXPECT_GT(w->rpm(), 0);
}

struct SteerCase {
    const char* name;
    float steer;
    float side; // sign of the sideways drift and of the heading change
};

class Steering : public WheelTest, public testing::WithParamInterface<SteerCase> {};

const SteerCase steerCases[] = {
    {.name = "PositiveAngleTurnsRight", .steer = 20, .side = 1},
    {.name = "NegativeAngleTurnsLeft", .steer = -20, .side = -1},
};

TEST_P(Steering, TurnsTowardTheSteerAnglesSide) {
    TestCar c = settledCar();
    c.setMotor(300);
    c.setSteer(GetParam().steer);
    seconds(4);
    const Vector3 p = c.object().transform().position();
    // The angles run from 0 to 360, so a left turn of 30° reads as 330. The signed difference from
    // 0 turns it into -30, which can be compared with the side.
    const float heading = mathf::deltaAngle(0, c.object().transform().eulerAngles().y);
    // Multiplying by the side folds both cases into one: a drift of -3 with side -1 counts as 3.
    EXPECT_GT(p.x * GetParam().side, 1.0f);
    EXPECT_GT(heading * GetParam().side, 20.0f);
    EXPECT_GT(p.z, 2.0f) << "still going forward";
}

INSTANTIATE_TEST_SUITE_P(Wheels, Steering, testing::ValuesIn(steerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelTest, BrakesStopADrivingCar) {
    TestCar c = settledCar();
    c.setMotor(600);
    seconds(3);
    // The braking check means something only if the car was really moving by now.
    ASSERT_GT(c.speed(), 5.0f);
    c.setMotor(0);
    c.setBrake(1500);
    seconds(4);
    EXPECT_NEAR(c.body->velocity().magnitude(), 0, 0.02f);
    for (WheelCollider* w : c.wheels)
        EXPECT_NEAR(w->rpm(), 0, 0.01f);
    // The brakes stay on, so this catches a stopped car that creeps or is pushed backwards by
    // them.
    const float z = c.object().transform().position().z;
    seconds(2);
    EXPECT_NEAR(c.object().transform().position().z, z, 0.01f) << "and it stays stopped";
}

TEST_F(WheelTest, MoreBrakeTorqueStopsInAShorterDistance) {
    // Three cars side by side at 15 m/s, each braking with its own torque from the start.
    const float torques[] = {300, 600, 1200};
    ground();
    TestCar cars[3];
    for (int i = 0; i < 3; ++i)
        cars[i] = car({float(i - 1) * 20, 0.8f, 0});
    // The cars are dropped 20 m apart and settle first, so that all three brake from a standing
    // suspension and never touch one another.
    seconds(1.5f);
    for (int i = 0; i < 3; ++i) {
        cars[i].body->setVelocity({0, 0, 15});
        cars[i].setBrake(torques[i]);
    }
    seconds(10);
    // The torques rise from car to car, so each distance must be below the one before. Infinity
    // lets the first car pass.
    float previous = INFINITY;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(torques[i]);
        ASSERT_NEAR(cars[i].speed(), 0, 0.05f);
        // All cars start at z 0, so the position is the braking distance. It counts only because
        // the line above has made sure that the car came to a stop.
        const float distance = cars[i].object().transform().position().z;
        EXPECT_LT(distance, previous);
        previous = distance;
    }
}

TEST_F(WheelTest, BrakesHoldACarStillOnATenDegreeSlope) {
    ground(-10); // rises toward +z
    // Pitched like the slope, the car comes down on all its wheels together. The brakes go on
    // before it lands, so it gets no chance to start rolling.
    TestCar c = car({0, 1.0f, 0}, Quaternion::euler(-10, 0, 0));
    c.setBrake(3000);
    seconds(2);
    for (WheelCollider* w : c.wheels)
        ASSERT_TRUE(w->isGrounded());
    // The reference point is taken after landing, so the drop and the settling do not count as
    // sliding.
    const Vector3 start = c.object().transform().position();
    seconds(10);
    EXPECT_LT(Vector3::distance(c.object().transform().position(), start), 0.05f);
}

struct RollCase {
    const char* name;
    float speed; // m/s along the car's forward
};

class RollingWheel : public WheelTest, public testing::WithParamInterface<RollCase> {};

const RollCase rollCases[] = {
    {.name = "ForwardTurnsPositive", .speed = 10},
    {.name = "BackwardTurnsNegative", .speed = -5},
};

TEST_P(RollingWheel, TurnsAtTheGroundSpeedOverItsCircumference) {
    TestCar c = settledCar();
    c.body->setVelocity({0, 0, GetParam().speed});
    seconds(0.5f);
    // The car slows a little while rolling, so the expected rate comes from its speed now, not
    // from the speed it was given: v / (2πr) turns a second, times 60.
    const float v = c.speed();
    ASSERT_GT(std::fabs(v), std::fabs(GetParam().speed) * 0.9f) << "free wheels barely slow it";
    const float expected = v / (2 * mathf::PI * wheelRadius) * 60;
    for (WheelCollider* w : c.wheels)
        EXPECT_NEAR(w->rpm(), expected, std::fabs(expected) * 0.02f);
    // The visible wheel rolls the same way: its forward dips toward the ground moving forward.
    Vector3 p0, p1;
    Quaternion r0, r1;
    c.wheels[0]->getWorldPose(p0, r0);
    // A single step keeps the turn small: at 10 m/s the wheel rolls 0.2 m. A turn of more than
    // 180° would reverse the sign of the angle difference.
    seconds(0.02f);
    c.wheels[0]->getWorldPose(p1, r1);
    const float pitch = mathf::deltaAngle(r0.eulerAngles().x, r1.eulerAngles().x);
    // Pitch and speed must share a sign, whether the car rolls forward or backward.
    EXPECT_GT(pitch * GetParam().speed, 0);
}

INSTANTIATE_TEST_SUITE_P(Wheels, RollingWheel, testing::ValuesIn(rollCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct GroundFilterCase {
    const char* name;
    bool trigger;
    bool layerIgnored;
};

class GroundFilter : public WheelTest, public testing::WithParamInterface<GroundFilterCase> {};

const GroundFilterCase groundFilterCases[] = {
    {.name = "ATriggerIsNoGround", .trigger = true, .layerIgnored = false},
    {.name = "ALayerTheMatrixIgnoresIsNoGround", .trigger = false, .layerIgnored = true},
};

TEST_P(GroundFilter, WheelsFallThrough) {
    GameObject& zone = world.createObject("Zone");
    zone.setLayer(9);
    auto* box = zone.addComponent<BoxCollider>();
    box->size = {20, 1, 20};
    // The top face lies at y -0.5 + 0.5 = 0, where the zone would carry the car if it counted as
    // ground. Each case gives exactly one reason why it does not.
    box->center = {0, -0.5f, 0};
    box->isTrigger = GetParam().trigger;
    if (GetParam().layerIgnored)
        physics.setLayersCollide(0, 9, false);
    // The real ground is moved 20 m down, out of the wheels' reach, so nothing but the zone could
    // ground them.
    ground().transform().setPosition({0, -20, 0});
    TestCar c = car({0, 0.8f, 0});
    seconds(0.1f);
    for (WheelCollider* w : c.wheels)
        EXPECT_FALSE(w->isGrounded());
    EXPECT_LT(c.object().transform().position().y, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Wheels, GroundFilter, testing::ValuesIn(groundFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WheelTest, AWheelWithoutABodyWarnsAndDoesNothing) {
    GameObject& o = world.createObject("Loose");
    auto* w = o.addComponent<WheelCollider>();
    // There is ground right beneath the wheel, so it is the lack of a body that keeps it from
    // being grounded.
    ground();
    seconds(0.1f);
    EXPECT_FALSE(w->isGrounded());
    EXPECT_EQ(w->rpm(), 0);
}

// No energy without power: a car let go at speed with no motor, steered or not, braked or
// sliding sideways, only ever loses speed on the flat.
struct CoastCase {
    const char* name;
    float steer;    // degrees
    float brake;    // N·m per wheel
    float sideways; // m/s of the start speed across the car
};

class Coasting : public WheelTest, public testing::WithParamInterface<CoastCase> {};

const CoastCase coastCases[] = {
    {.name = "Straight", .steer = 0, .brake = 0, .sideways = 0},
    {.name = "Steered", .steer = 15, .brake = 0, .sideways = 0},
    {.name = "BrakedHard", .steer = 0, .brake = 3000, .sideways = 0},
    {.name = "BrakedInATurn", .steer = -20, .brake = 1500, .sideways = 0},
    {.name = "SlidingSideways", .steer = 0, .brake = 0, .sideways = 6},
};

TEST_P(Coasting, NeverGainsSpeed) {
    TestCar c = settledCar();
    c.body->setVelocity({GetParam().sideways, 0, 20});
    c.setSteer(GetParam().steer);
    c.setBrake(GetParam().brake);
    float last = c.body->velocity().magnitude();
    // Once stopped, the body rocks back on its springs: their energy, not the wheels'.
    for (int i = 0; i < 150 && last > 0.3f; ++i) {
        seconds(world.time().fixedDeltaTime());
        Vector3 v = c.body->velocity();
        v.y = 0;
        ASSERT_LE(v.magnitude(), last + 1e-3f) << "step " << i;
        last = v.magnitude();
    }
    EXPECT_LT(last, 20);
}

INSTANTIATE_TEST_SUITE_P(Wheels, Coasting, testing::ValuesIn(coastCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
