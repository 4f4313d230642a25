// The car, tank and helicopter boarding sequence frame by frame: the states it walks through,
// the animation times at which each step starts, the door swing and sounds per kind, the seat
// and camera hand-over, and the way back on foot.

#include "vehicles/BoardingTestSupport.h"

#include "combat/AIContoller.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "vehicles/CarComponents.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/GameControl.h"

#include <string>
#include <vector>

namespace vyr::test {
namespace {

// One frame of a sequence as the boarding component saw it at its start, and what it did.
struct Step {
    PlayerCarStatus status;
    float time;       // the character animator's normalised time the frame's update read
    float doorBefore; // door yaw, degrees
    float doorAfter;
    Vector3 positionBefore; // the character's world position
    Vector3 positionAfter;
    bool driveBool; // the kind's drive bool after the frame
};

struct KindCase {
    const char* name;
    VehicleKind kind;
    const char* statusFloat;
    const char* driveBool;
    const char* driveState;
    VehicleCameraType view;
    float openAngle;
    float openingRate;
    float closingRate;
    bool doorSounds;
};

const KindCase kindCases[] = {
    {.name = "ACarOpensItsDoorTo45Degrees",
     .kind = VehicleKind::Car,
     .statusFloat = "CarStatus",
     .driveBool = "DriveCar",
     .driveState = "Drive Car",
     .view = VehicleCameraType::Car,
     .openAngle = 45,
     .openingRate = 300,
     .closingRate = 250,
     .doorSounds = true},
    // An armed car whose root carries its components boards as a car.
    {.name = "ATankOnTheCarRouteBoardsAsACar",
     .kind = VehicleKind::Tank,
     .statusFloat = "CarStatus",
     .driveBool = "DriveCar",
     .driveState = "Drive Car",
     .view = VehicleCameraType::Car,
     .openAngle = 45,
     .openingRate = 300,
     .closingRate = 250,
     .doorSounds = true},
    {.name = "ATankOnTheTankRouteSwingsItsHatchTo150Degrees",
     .kind = VehicleKind::TankOnHandle,
     .statusFloat = "TankStatus",
     .driveBool = "DriveTank",
     .driveState = "Drive Tank",
     .view = VehicleCameraType::Tank,
     .openAngle = 150,
     .openingRate = 300,
     .closingRate = 500,
     .doorSounds = true},
    {.name = "AHelicopterSwingsItsDoorTo150DegreesSilently",
     .kind = VehicleKind::Helicopter,
     .statusFloat = "HeliStatus",
     .driveBool = "DriveHeli",
     .driveState = "Drive Heli",
     .view = VehicleCameraType::Heli,
     .openAngle = 150,
     .openingRate = 300,
     .closingRate = 500,
     .doorSounds = false},
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class CarSequenceTest : public BoardingTest, public testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override {
        ground();
        population();
        control(1);
        v = vehicle(GetParam().kind, {0, 0, 6}, "HandleTrigger");
        if (auto* car = v.root->getComponent<CarComponents>())
            car->DestroyedAfterUSe = true;
        player({-1.5f, 0.02f, 5.5f});
        animator = boarding->getComponent<Animator>();
        frames(3);
    }
    // Runs one frame and writes down what the sequence did in it.
    void record() {
        Step s{boarding->playerCarStatus,
               animator->normalizedTime(0),
               v.door ? localYaw(*v.door) : 0,
               0,
               boarding->transform().position(),
               {},
               false};
        frames(1);
        s.doorAfter = v.door ? localYaw(*v.door) : 0;
        s.positionAfter = boarding->transform().position();
        s.driveBool = animator->getBool(GetParam().driveBool);
        trace.push_back(s);
    }
    static bool moved(const Step& s) {
        return Vector3::distance(s.positionBefore, s.positionAfter) > 0;
    }
    bool running() const {
        return boarding->gettingOnCar || boarding->gettingOnTank || boarding->gettingOnHeli;
    }
    // The frames spent in one state.
    std::vector<Step> in(PlayerCarStatus status) const {
        std::vector<Step> out;
        for (const Step& s : trace)
            if (s.status == status)
                out.push_back(s);
        return out;
    }
    // Boards with F, rides until the seating animation has played, leaves with F, and writes
    // down every frame.
    void rideThrough() {
        holdF(true);
        frames(2);
        holdF(false);
        ASSERT_TRUE(running());
        for (int i = 0; i < 60 * 30 && running(); ++i) {
            if (boarding->playerCarStatus == PlayerCarStatus::Sit)
                holdF(animator->normalizedTime(0) >= 1);
            else if (boarding->playerCarStatus == PlayerCarStatus::OutCar)
                holdF(false);
            record();
        }
        ASSERT_FALSE(running()) << "the sequence never finished";
    }

    TestVehicle v;
    Animator* animator = nullptr;
    std::vector<Step> trace;
};

TEST_P(CarSequenceTest, WalksThroughItsStatesWithTheKindsDoorAndAnimations) {
    const KindCase& c = GetParam();
    rideThrough();
    ASSERT_FALSE(HasFatalFailure());
    for (PlayerCarStatus s :
         {PlayerCarStatus::Idle, PlayerCarStatus::OpenDoor, PlayerCarStatus::inCar,
          PlayerCarStatus::RollDoor, PlayerCarStatus::Sit, PlayerCarStatus::OutCar,
          PlayerCarStatus::CloseDoor})
        EXPECT_FALSE(in(s).empty()) << "state " << int(s) << " was skipped";

    // Opening: still until the animation passes 0.6, then at the opening rate up to the angle.
    const float frameDegrees = c.openingRate / 60;
    for (const Step& s : in(PlayerCarStatus::OpenDoor)) {
        if (s.time <= 0.6f)
            EXPECT_FLOAT_EQ(s.doorAfter, s.doorBefore) << "at " << s.time;
        else
            EXPECT_NEAR(s.doorAfter - s.doorBefore,
                        std::min(frameDegrees, c.openAngle - s.doorBefore), 1e-2f)
                << "at " << s.time;
    }
    // Climbing in: still until 0.3, then toward the seat.
    for (const Step& s : in(PlayerCarStatus::inCar)) {
        if (s.time <= 0.3f || Vector3::distance(s.positionBefore, v.seat->position()) > 1e-4f) {
            EXPECT_EQ(s.time > 0.3f, moved(s)) << "at " << s.time;
        }
    }
    EXPECT_LT(
        Vector3::distance(in(PlayerCarStatus::RollDoor).front().positionBefore, v.seat->position()),
        1e-4f);
    // Shutting: after 0.5, at the closing rate.
    for (const Step& s : in(PlayerCarStatus::RollDoor)) {
        if (s.time <= 0.5f) {
            EXPECT_FLOAT_EQ(s.doorAfter, s.doorBefore) << "at " << s.time;
        } else {
            EXPECT_NEAR(s.doorBefore - s.doorAfter, std::min(c.closingRate / 60, s.doorBefore),
                        1e-2f)
                << "at " << s.time;
        }
    }
    EXPECT_NEAR(in(PlayerCarStatus::Sit).front().doorBefore, 0, 1e-3f);
    // Sitting lasts one pass of the sitting animation: leaving is refused before it.
    EXPECT_GE(in(PlayerCarStatus::Sit).back().time, 1.0f);
    // Climbing out: the door swings out between 0.1 and 0.3 at the closing rate, then the
    // character walks to the handle.
    for (const Step& s : in(PlayerCarStatus::OutCar)) {
        const bool swings = s.time > 0.1f && s.time <= 0.3f;
        if (!swings) {
            EXPECT_FLOAT_EQ(s.doorAfter, s.doorBefore) << "at " << s.time;
        } else if (s.doorBefore < c.openAngle - 1e-2f) {
            EXPECT_NEAR(s.doorAfter - s.doorBefore,
                        std::min(c.closingRate / 60, c.openAngle - s.doorBefore), 1e-2f)
                << "at " << s.time;
        }
        if (s.time <= 0.3f ||
            Vector3::distance(s.positionBefore, v.handle->transform().position()) > 1e-4f) {
            EXPECT_EQ(s.time > 0.3f, moved(s)) << "at " << s.time;
        }
    }
    // Closing the door: from 0.2 it shuts and the drive bool goes; past 0.5 the character is
    // on foot.
    for (const Step& s : in(PlayerCarStatus::CloseDoor)) {
        if (s.time <= 0.2f) {
            EXPECT_TRUE(s.driveBool) << "at " << s.time;
        }
    }
    EXPECT_GT(in(PlayerCarStatus::CloseDoor).back().time, 0.5f);
    EXPECT_FALSE(animator->getBool(c.driveBool));
    // The vehicle's root is asked to remove a used vehicle (a tank on the tank route keeps its
    // components on the handle, so there is none to ask).
    if (auto* car = v.root->getComponent<CarComponents>()) {
        EXPECT_TRUE(car->isDestroyed);
    }
}

TEST_P(CarSequenceTest, PlaysTheKindsAnimatorStatesAndStatusValues) {
    const KindCase& c = GetParam();
    holdF(true);
    frames(2);
    holdF(false);
    ASSERT_TRUE(runUntil([&] { return boarding->playerCarStatus == PlayerCarStatus::OpenDoor; }));
    EXPECT_EQ(animator->currentStateName(0), c.driveState);
    EXPECT_FLOAT_EQ(animator->getFloat(c.statusFloat), 1);
    EXPECT_TRUE(animator->getBool(c.driveBool));
    EXPECT_EQ(v.openSound->isPlaying(), c.doorSounds);

    float expected = 2;
    for (PlayerCarStatus next :
         {PlayerCarStatus::inCar, PlayerCarStatus::RollDoor, PlayerCarStatus::Sit}) {
        ASSERT_TRUE(runUntil([&] { return boarding->playerCarStatus == next; }));
        EXPECT_FLOAT_EQ(animator->getFloat(c.statusFloat), expected++);
        // The status value moves the animator on to the state of the next step.
        frames(1);
        EXPECT_LT(animator->normalizedTime(0), 0.1f) << "state " << int(next);
    }
    EXPECT_EQ(v.closeSound->isPlaying(), c.doorSounds);
}

TEST_P(CarSequenceTest, SeatsThePlayerAndHandsTheCameraToTheVehicle) {
    const KindCase& c = GetParam();
    holdF(true);
    frames(2);
    holdF(false);
    ASSERT_TRUE(runUntil([&] { return boarding->playerCarStatus == PlayerCarStatus::Sit; }));
    frames(1);
    EXPECT_EQ(boarding->transform().parent(), v.seat);
    EXPECT_FALSE(boarding->getComponent<CharacterController>()->enabled());
    EXPECT_TRUE(boarding->getComponent<ThirdPersonInput>()->lockInput);
    EXPECT_FALSE(boarding->getComponent<ThirdPersonController>()->enabled());
    EXPECT_FALSE(playerCamera->enabled());
    EXPECT_FALSE(playerCamera->getComponent<Camera>()->enabled());
    EXPECT_TRUE(vehicleCamera->enabled());
    EXPECT_EQ(vehicleCamera->target.get(), &v.root->transform());
    EXPECT_EQ(vehicleCamera->cameraType, c.view);
    EXPECT_EQ(vehicleCamera->cameraViews.size(), 3u);
    auto* traffic = v.root->getComponent<TrafficDriver>();
    if (c.kind == VehicleKind::Helicopter) {
        EXPECT_TRUE(v.helicopter->active);
        EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::AI) << "a helicopter has no traffic";
    } else {
        EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::Player);
    }

    holdF(true);
    ASSERT_TRUE(runUntil([&] { return boarding->playerCarStatus == PlayerCarStatus::OutCar; }));
    holdF(false);
    if (c.kind != VehicleKind::Helicopter) {
        EXPECT_EQ(traffic->vehicleStatus, VehicleStatus::EmptyOn);
    }
    ASSERT_TRUE(runUntil([&] { return !running(); }));
    EXPECT_EQ(boarding->transform().parent(), nullptr);
    EXPECT_TRUE(boarding->getComponent<CharacterController>()->enabled());
    EXPECT_FALSE(boarding->getComponent<ThirdPersonInput>()->lockInput);
    EXPECT_TRUE(boarding->getComponent<ThirdPersonController>()->enabled());
    EXPECT_TRUE(playerCamera->enabled());
    EXPECT_TRUE(playerCamera->getComponent<Camera>()->enabled());
    EXPECT_FALSE(vehicleCamera->enabled());
    EXPECT_EQ(boarding->playerCarStatus, PlayerCarStatus::Idle);
    const Vector3 euler = boarding->transform().eulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3f);
    EXPECT_NEAR(euler.z, 0, 1e-3f);
    if (v.helicopter) {
        EXPECT_FALSE(v.helicopter->active);
        EXPECT_EQ(v.helicopter->activations, 1);
    }
}

class DriverTest : public BoardingTest {
protected:
    void boardCar(bool withDriver) {
        ground();
        population();
        control(1);
        v = vehicle(VehicleKind::Car, {0, 0, 6}, "HandleTrigger", withDriver);
        player({-1.5f, 0.02f, 5.5f});
        frames(3);
        holdF(true);
        frames(2);
        holdF(false);
        ASSERT_TRUE(
            runUntil([&] { return boarding->playerCarStatus == PlayerCarStatus::OpenDoor; }));
        frames(1);
    }
    TestVehicle v;
};

TEST_F(DriverTest, TheTrafficDriverIsToldToGetOutAsTheDoorOpens) {
    boardCar(true);
    ASSERT_FALSE(HasFatalFailure());
    const Animator* driver = v.driver->getComponent<Animator>();
    EXPECT_TRUE(driver->currentStateName(0) == "Get Out" || driver->nextStateName(0) == "Get Out")
        << driver->currentStateName(0);
}

TEST_F(DriverTest, AnEmptyCarOpensItsDoorAllTheSame) {
    boardCar(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(boarding->inCarCharacter.get(), nullptr);
    EXPECT_FALSE(warned("GetOut"));
    EXPECT_FALSE(warned("Animator"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CarSequenceTest, testing::ValuesIn(kindCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
