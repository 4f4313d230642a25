// The bike sequence: walk to the bike, push the rider off and get on, ride, get off.

#include "vehicles/BoardingTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/physics/CharacterController.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/GameControl.h"

#include <vector>

namespace vyr::test {
namespace {

// One frame of the sequence. The status and the time are taken before the frame runs, the other
// values after it, so a step pairs what the update read with what it did.
struct BikeStep {
    PlayerBikeStatus status;
    float time; // the normalised time the frame's update read
    float bikeStatus;
    bool moved; // the character moved in the frame
    bool driveBike;
    std::string state; // the animator's state after the frame
};

class BikeSequenceTest : public BoardingTest {
protected:
    void SetUp() override {
        ground();
        population();
        control(1);
        v = vehicle(VehicleKind::Bike, {0, 0, 6}, "HandleTrigger");
        player({-1.5f, 0.02f, 5.5f});
        animator = boarding->getComponent<Animator>();
        frames(3);
    }
    // Presses F to get on, then runs frame by frame until the sequence ends, recording a BikeStep
    // for each. A failed ASSERT here leaves only this method, so a caller has to check
    // HasFatalFailure() before it uses the trace.
    void rideThrough() {
        holdF(true);
        frames(2);
        holdF(false);
        ASSERT_TRUE(boarding->gettingOnBike);
        // The limit is twenty seconds of simulated time, so a stuck sequence fails the check below
        // and does not hang the test.
        for (int i = 0; i < 60 * 20 && boarding->gettingOnBike; ++i) {
            // F asks to get off, so while he sits it is held only once the sitting animation has
            // played through. In the other states it stays released.
            if (boarding->playerBikeStatus == PlayerBikeStatus::Sit)
                holdF(animator->normalizedTime(0) >= 1);
            else
                holdF(false);
            // Both the position and the step's time must be read before frames(1), which changes
            // them.
            const Vector3 before = boarding->transform().position();
            BikeStep s{
                boarding->playerBikeStatus, animator->normalizedTime(0), 0, false, false, ""};
            frames(1);
            s.bikeStatus = animator->getFloat("BikeStatus");
            s.moved = Vector3::distance(before, boarding->transform().position()) > 0;
            s.driveBike = animator->getBool("DriveBike");
            s.state = std::string(animator->currentStateName(0));
            trace.push_back(s);
        }
        ASSERT_FALSE(boarding->gettingOnBike) << "the bike sequence never finished";
    }
    // Picks the steps that began in the given status, in the order they ran.
    std::vector<BikeStep> in(PlayerBikeStatus status) const {
        std::vector<BikeStep> out;
        for (const BikeStep& s : trace)
            if (s.status == status)
                out.push_back(s);
        return out;
    }
    TestVehicle v;
    Animator* animator = nullptr;
    std::vector<BikeStep> trace;
};

TEST_F(BikeSequenceTest, GetsOnRidesAndGetsOffThroughTheBikeStates) {
    rideThrough();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<BikeStep> on = in(PlayerBikeStatus::GettingOn);
    ASSERT_FALSE(on.empty());
    EXPECT_EQ(on.front().state, "Drive Bike");
    EXPECT_FALSE(v.root->getComponent<BikeComponents>()->driving) << "the rider is pushed off";
    bool walkedToTheSeat = false;
    for (const BikeStep& s : on) {
        if (s.time <= 0.4f) {
            EXPECT_FALSE(s.moved) << "at " << s.time;
        }
        walkedToTheSeat = walkedToTheSeat || s.moved;
    }
    EXPECT_TRUE(walkedToTheSeat);
    EXPECT_GE(on.back().time, 1.0f);

    const std::vector<BikeStep> sit = in(PlayerBikeStatus::Sit);
    ASSERT_FALSE(sit.empty());
    EXPECT_FLOAT_EQ(sit.front().bikeStatus, 2);
    EXPECT_EQ(sit[1].state, "Bike Sit");
    EXPECT_GE(sit.back().time, 1.0f);

    const std::vector<BikeStep> off = in(PlayerBikeStatus::GettingOff);
    ASSERT_FALSE(off.empty());
    EXPECT_FLOAT_EQ(off.front().bikeStatus, 3);
    EXPECT_EQ(off.front().state, "Bike Get Off");
    bool walkedToTheHandle = false;
    for (const BikeStep& s : off) {
        if (s.time <= 0.4f) {
            EXPECT_FALSE(s.moved) << "at " << s.time;
            EXPECT_TRUE(s.driveBike) << "at " << s.time;
        }
        walkedToTheHandle = walkedToTheHandle || s.moved;
        // The getting-off animation plays on to its end, so its times pace every step.
        EXPECT_EQ(s.state, "Bike Get Off") << "at " << s.time;
    }
    EXPECT_TRUE(walkedToTheHandle);
    EXPECT_GT(off.back().time, 0.8f);
    EXPECT_FALSE(animator->getBool("DriveBike"));
    EXPECT_EQ(boarding->playerBikeStatus, PlayerBikeStatus::Idle);
    EXPECT_EQ(boarding->transform().parent(), nullptr);
    EXPECT_TRUE(boarding->getComponent<CharacterController>()->enabled());
    EXPECT_FALSE(boarding->getComponent<ThirdPersonInput>()->lockInput);
}

TEST_F(BikeSequenceTest, ThePlayerRidesWithTheCarViewAndLeavesTheBikeRunning) {
    holdF(true);
    frames(2);
    holdF(false);
    // Goes only as far as sitting, so the values of the ride itself can be read, which the
    // recorded trace does not cover.
    ASSERT_TRUE(runUntil([&] { return boarding->playerBikeStatus == PlayerBikeStatus::Sit; }));
    frames(1);
    auto* traffic = v.root->getComponent<TrafficDriver>();
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::Player);
    EXPECT_TRUE(vehicleCamera->enabled());
    EXPECT_EQ(vehicleCamera->cameraType, VehicleCameraType::Car);
    EXPECT_EQ(vehicleCamera->target.get(), &v.root->transform());
    EXPECT_EQ(boarding->transform().parent(), v.seat);
    // Being a child of the seat is not enough: he must also be at its very position, so that he
    // travels with the bike.
    EXPECT_LT(Vector3::distance(boarding->transform().position(), v.seat->position()), 1e-4f);

    holdF(true);
    ASSERT_TRUE(
        runUntil([&] { return boarding->playerBikeStatus == PlayerBikeStatus::GettingOff; }));
    holdF(false);
    // The traffic status changes in the same frame as the player's, but the cameras are compared
    // only after one more.
    EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::EmptyOn);
    frames(1);
    EXPECT_FALSE(vehicleCamera->enabled());
    EXPECT_TRUE(playerCamera->enabled());
}

} // namespace
} // namespace vyr::test
