// The vehicle control state: the lock after a drive/leave request, the camera switch, the
// mission get-in button, and what it tells the on-foot controls and the vehicles.

#include "vehicles/BoardingTestSupport.h"

#include "combat/AIContoller.h"
#include "core/CustomGameManager.h"
#include "missions/MapMarker.h"
#include "missions/MissionPoint.h"
#include "missions/TargetLocator.h"
#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/ui/Slider.h"
#include "vehicles/GameControl.h"

#include <string>
#include <vector>

namespace vyr::test {
namespace {

// Calls the control state's button methods directly, runs the world for some frames or seconds,
// and checks the flags, timer and services that result. Flags such as `driving` and `jump` are
// static, as is the current mission number, so they belong to no single instance. The plain tests
// take one behaviour each, while the table-driven MissionGetIn repeats a single get-in press under
// different missions, target indexes and lock times.
class GameControlTest : public BoardingTest {};

// The waits bracket the 3 s lock: after 2.9 s about 0.1 s is left, so the leave request is
// dropped. The second get-in sets the timer back to 3, and 3.1 s then outlasts it.
TEST_F(GameControlTest, GetOutIsRefusedForThreeSecondsAfterAnyRequest) {
    GameControl& c = control(2);
    frames(1);
    c.GetInVehicle();
    EXPECT_TRUE(GameControl::driving);
    EXPECT_FLOAT_EQ(c.drivingTimer, 3);
    seconds(2.9f);
    c.GetOutVehicle();
    EXPECT_TRUE(GameControl::driving) << "within 3 s the leave button does nothing";
    c.GetInVehicle();
    EXPECT_FLOAT_EQ(c.drivingTimer, 3) << "a get-in is always taken and restarts the lock";
    seconds(3.1f);
    EXPECT_EQ(c.drivingTimer, 0) << "the lock runs down to exactly 0, never below";
    c.GetOutVehicle();
    EXPECT_FALSE(GameControl::driving);
    EXPECT_FLOAT_EQ(c.drivingTimer, 3);
    // No frame runs between the two leave presses, so the timer still reads the full 3.
    c.GetOutVehicle();
    EXPECT_FLOAT_EQ(c.drivingTimer, 3);
}

TEST_F(GameControlTest, CameraSwitchCyclesTheFollowViewAndThreeViews) {
    population();
    GameControl& c = control(1);
    for (const char* name : {"View 1", "View 2", "View 3"})
        vehicleCamera->cameraViews.emplace_back(&world.createObject(name).transform());
    frames(1);
    ASSERT_EQ(c.vehicleCamera.get(), vehicleCamera) << "taken from the population manager";
    std::vector<int> seen{vehicleCamera->viewIndex};
    // Index 0 is the follow view and 1 to 3 are the views added above, so the fourth switch wraps
    // from 3 back to 0.
    for (int i = 0; i < 4; ++i) {
        c.CameraSwitch();
        seen.push_back(vehicleCamera->viewIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0}));
}

TEST_F(GameControlTest, CameraSwitchWithoutAVehicleCameraOnlyWarns) {
    GameControl& c = control(1);
    frames(1);
    c.CameraSwitch();
    EXPECT_TRUE(warned("vehicleCamera"));
}

// A later control state must not take over the registrations, and destroying it must not clear
// them. They go when their owner, the first one, is destroyed.
TEST_F(GameControlTest, TheFirstControlStateServesTheKitsUntilItIsDestroyed) {
    GameControl& first = control(2);
    GameControl& second = *world.createObject("Second").addComponent<GameControl>();
    EXPECT_EQ(GameControl::manager.get(), &first);
    EXPECT_EQ(world.services().get<ShooterControls>(), &first);
    EXPECT_EQ(world.services().get<PlayerDriveInput>(), &first);
    EXPECT_EQ(world.services().get<ShooterControls>()->activeControlMode(), 2);
    world.destroy(second.gameObject());
    frames(1);
    EXPECT_EQ(world.services().get<ShooterControls>(), &first);
    world.destroy(first.gameObject());
    frames(1);
    EXPECT_FALSE(GameControl::manager);
    EXPECT_EQ(world.services().get<ShooterControls>(), nullptr);
    EXPECT_EQ(world.services().get<PlayerDriveInput>(), nullptr);
}

// Taking the request also clears the static flag, so one press gives one jump however often it is
// polled.
TEST_F(GameControlTest, TheJumpButtonIsTakenOnce) {
    GameControl& c = control(2);
    c.Jumping();
    EXPECT_TRUE(c.takeJumpRequest());
    EXPECT_FALSE(c.takeJumpRequest());
    EXPECT_FALSE(GameControl::jump);
}

TEST_F(GameControlTest, TouchControlsAreTheHudsValues) {
    GameControl& c = control(2);
    EXPECT_FLOAT_EQ(c.touchControls().steerSlider, 0) << "no slider steers straight";
    auto* slider = world.createObject("Steering").addComponent<Slider>();
    slider->minValue = -1;
    slider->value = -0.4f;
    c.steerSlider = slider;
    c.VehicleAccelForward(0.8f);
    c.VehicleAccelBack(-0.5f);
    c.VehicleHandBrake(true);
    c.VehicleShift(true);
    // The helicopter flags are read from GameControl's statics below, not from the snapshot that
    // touchControls() returns.
    c.HeliAccelForward(true);
    c.HeliAccelBackward(true);
    const TouchDriveControls t = c.touchControls();
    EXPECT_FLOAT_EQ(t.accelFwd, 0.8f);
    EXPECT_FLOAT_EQ(t.accelBack, -0.5f);
    EXPECT_FLOAT_EQ(t.steerSlider, -0.4f);
    EXPECT_TRUE(t.brake);
    EXPECT_TRUE(t.shift);
    EXPECT_TRUE(GameControl::heliForward);
    EXPECT_TRUE(GameControl::heliBackward);
}

struct MissionCase {
    const char* name;
    int mission;        // the game manager's current mission number
    int index;          // the mission point's target index before the press
    float timer;        // drivingTimer at the press
    bool firstGiverSet; // marker on, first child active, index advanced, pointer moved
    int activated;      // the mission object activated, -1 for none
    // Also the subscript of the target the locator must point at when firstGiverSet is true.
    int indexAfter;
};

void PrintTo(const MissionCase& c, std::ostream* os) {
    *os << c.name;
}

// The index moves from 0 to 1 and then stays there, although the mission point has three targets.
// In the last row 1.5 s of lock remain: `driving` is still set and the timer restarts at 3, but
// the mission set-up is skipped.
const MissionCase missionCases[] = {
    {.name = "TheFirstMissionSetsUpItsGiverAndNextTarget",
     .mission = 0,
     .index = 0,
     .timer = 0,
     .firstGiverSet = true,
     .activated = 0,
     .indexAfter = 1},
    {.name = "TheTargetIndexStopsAtOne",
     .mission = 0,
     .index = 1,
     .timer = 0,
     .firstGiverSet = true,
     .activated = 0,
     .indexAfter = 1},
    {.name = "ANegativeMissionSetsUpTheFirstGiverAndActivatesNothingElse",
     .mission = -1,
     .index = 0,
     .timer = 0,
     .firstGiverSet = true,
     .activated = -1,
     .indexAfter = 1},
    {.name = "ALaterMissionOnlyActivatesItsObject",
     .mission = 2,
     .index = 0,
     .timer = 0,
     .firstGiverSet = false,
     .activated = 2,
     .indexAfter = 0},
    {.name = "DuringTheLockOnlyTheDriveRequestIsTaken",
     .mission = 0,
     .index = 0,
     .timer = 1.5f,
     .firstGiverSet = false,
     .activated = -1,
     .indexAfter = 0},
};

class MissionGetIn : public BoardingTest, public testing::WithParamInterface<MissionCase> {};

TEST_P(MissionGetIn, SetsUpTheMissionAndAsksToDrive) {
    const MissionCase& c = GetParam();
    GameControl& control = this->control(2);
    gameManager(3);
    const std::vector<GameObject*>& objects = missionGivers;
    GameObject& pointObject = world.createObject("Mission Point", nullptr, false);
    auto* point = pointObject.addComponent<MissionPoint>();
    for (const char* name : {"Target A", "Target B", "Target C"})
        point->targets.emplace_back(&world.createObject(name).transform());
    world.release(pointObject);
    GameObject& locatorObject = world.createObject("Target Locator", nullptr, false);
    auto* locator = locatorObject.addComponent<TargetLocator>();
    locator->Pointer = &world.createObject("Pointer", &locatorObject.transform()).transform();
    world.release(locatorObject);
    frames(1);

    CustomGameManager::currentMissionNumber = c.mission;
    point->index = c.index;
    control.drivingTimer = c.timer;
    control.GetInVehicle1();
    CustomGameManager::currentMissionNumber = 0;

    EXPECT_TRUE(GameControl::driving);
    EXPECT_FLOAT_EQ(control.drivingTimer, 3);
    EXPECT_EQ(objects[0]->getComponent<MapMarker>()->markerActive(), c.firstGiverSet);
    EXPECT_EQ(objects[0]->transform().child(0)->gameObject().activeSelf(), c.firstGiverSet);
    EXPECT_EQ(point->index, c.indexAfter);
    if (c.firstGiverSet) {
        EXPECT_EQ(locator->target.get(), point->targets[size_t(c.indexAfter)].get());
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(objects[size_t(i)]->activeSelf(), i == c.activated) << "mission object " << i;
}

INSTANTIATE_TEST_SUITE_P(Missions, MissionGetIn, testing::ValuesIn(missionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
