// The automatic gearbox reads the road: it changes gear at its set rpm from the driven wheels
// once the car is rolling, never from wheels spinning at walking pace, and the drive pauses for
// the change.
#include "kits/traffic/TrafficTestSupport.h"

#include "platform/physics/WheelCollider.h"

#include <cmath>
#include <string>

namespace vyr::test {
namespace {

struct ShiftCase {
    const char* name;
    float grip;       // the tyres' stiffness: 1 on a dry road, a little on ice
    float torque;     // N·m at the crank
    float seconds;    // at full pedal from rest
    int gear;         // where the automatic is then
    float slowerThan; // km/h the car is still below (0: any)
};

const ShiftCase shiftCases[] = {
    // On ice the wheels spin up to the limiter while the car creeps: first gear throughout.
    {.name = "SpinningOnIceStaysInFirst",
     .grip = 0.05f,
     .torque = 400,
     .seconds = 3,
     .gear = 1,
     .slowerThan = 12},
    {.name = "GrippingOnTheRoadGoesUp",
     .grip = 1,
     .torque = 250,
     .seconds = 8,
     .gear = 3,
     .slowerThan = 0},
};

class AutomaticShift : public TrafficTest, public testing::WithParamInterface<ShiftCase> {};

TEST_P(AutomaticShift, FollowsTheRoadNotTheSpin) {
    const ShiftCase& k = GetParam();
    ground();
    TestCar c = car({0, 0, 0});
    c.driver->vehicleStatus = VehicleStatus::EmptyOff;
    VehicleController& v = *c.controller;
    v.maxEngineTorque = k.torque;
    for (const auto* list : {&v.frontWheels, &v.backWheels})
        for (const Ref<WheelCollider>& w : *list) {
            w->forwardFriction.stiffness = k.grip;
            w->sidewaysFriction.stiffness = k.grip;
        }
    seconds(0.5f);
    v.accelerator = 1;
    // Each change comes at the set rpm, read from the driven wheels, and cuts the drive.
    int gear = v.currentGear;
    float rpmBefore = v.rpm;
    int changes = 0;
    for (int i = 0; i < int(k.seconds * 50); ++i) {
        steps(1);
        if (v.currentGear != gear) {
            ++changes;
            EXPECT_EQ(v.currentGear, gear + 1) << "up one gear at a time";
            EXPECT_GE(rpmBefore, v.shiftUpRpm * 0.97f) << "shifted early, into gear " << gear + 1;
            EXPECT_LE(rpmBefore, v.shiftUpRpm * 1.05f) << "shifted late, into gear " << gear + 1;
            steps(1);
            for (const Ref<WheelCollider>& w : v.backWheels)
                EXPECT_EQ(w->motorTorque, 0) << "the drive pauses for the change";
            gear = v.currentGear;
        }
        rpmBefore = v.rpm;
    }
    EXPECT_EQ(v.currentGear, k.gear);
    if (k.slowerThan > 0) {
        EXPECT_LT(c.speed(), k.slowerThan);
        EXPECT_GT(v.rpm, v.shiftUpRpm) << "the engine revs on the spinning wheels";
    } else {
        EXPECT_EQ(changes, k.gear - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Gearbox, AutomaticShift, testing::ValuesIn(shiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pulling away the clutch slips: the engine holds its launch revs while the wheels come up.
TEST_F(TrafficTest, PullingAwayTheClutchHoldsTheLaunchRevs) {
    ground();
    TestCar c = car({0, 0, 0});
    c.driver->vehicleStatus = VehicleStatus::EmptyOff;
    seconds(0.5f);
    VehicleController& v = *c.controller;
    v.accelerator = 1;
    steps(2);
    EXPECT_NEAR(v.rpm, v.launchRpm, 1);
    const float ratio = v.gearRatios[0] * v.finalDriveRatio;
    for (const Ref<WheelCollider>& w : v.backWheels)
        EXPECT_LT(w->rpm() * ratio, v.launchRpm) << "the wheels still turn slower: it slips";
    seconds(1);
    ASSERT_EQ(v.currentGear, 1);
    const float wheels = 0.5f * (v.backWheels[0]->rpm() + v.backWheels[1]->rpm());
    EXPECT_GT(wheels * ratio, v.launchRpm);
    EXPECT_NEAR(wheels * ratio / v.rpm, 1, 0.1f)
        << "caught up: the clutch holds, the wheels turn it";
}

} // namespace
} // namespace vyr::test
