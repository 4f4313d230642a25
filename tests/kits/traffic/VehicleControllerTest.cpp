/*
 * Tests where a vehicle's controller takes its accelerator, steering, brake and shift from, and
 * how its gearbox turns them into motion. The input cases start from known controls, offer values
 * from the traffic driver, the keyboard axes and the touch pedals, run a few steps and compare
 * what the controller ended up with. The axle cases then let a player's pedal move a real car on
 * the ground, or not. The gearbox tests go round the input code: they park the car as EmptyOff,
 * which leaves the controls alone, and write the pedal straight into the controller. Manual
 * shifting is checked twice, once as bare gear numbers and once by the way the car rolls.
 */
#include "kits/traffic/TrafficTestSupport.h"

#include "platform/input/InputEvent.h"

#include <cmath>
#include <vector>

namespace vyr::test {
namespace {

// One set of controls, used for the starting values, the driver's offer and the expected result.
// The member order matters, because the case table fills it by position: {0.5f, 0.3f, true, true}
// is accelerator, steering, brake, shift.
struct Controls {
    float accelerator = 0;
    float steering = 0;
    bool brake = false;
    bool shift = false;
};

// One row of the input table. The rows use designated initialisers, so they must name the fields
// in the order declared here, and a field left out keeps its default.
struct InputCase {
    const char* name;
    VehicleStatus status;
    // The rows use 1 for the keyboard and 2 for the touch controls. At 0 the test registers no
    // service at all, and the keyboard is still expected to drive.
    int mode = 0; // 0: the game registered no drive input
    bool bike = false;
    bool crashed = false;
    // The keyboard and named axes.
    float horizontal = 0;
    float vertical = 0;
    bool xHeld = false;
    bool shiftHeld = false;
    // Steering moves a fixed amount per step, so the expected steering depends on this count.
    int steps = 3;
    Controls expected;
    Controls driver; // what the traffic driver produces
    Controls before; // the controller's controls before the steps
    TouchDriveControls touch;
};

// Steering creeps towards its target while the pedal is taken at once. On the keyboard it moves
// 0.1 per step: three steps towards 1 give 0.3, and five steps towards -0.25 go -0.1, -0.2 and
// then stop at -0.25. On touch it moves 0.07 per step, so three steps give 0.21. Sources that
// should lose often hold clearly different values, such as a driver at -1 against a keyboard pedal
// of 0.8, so that a mix-up shows in the result.
const InputCase inputCases[] = {
    {.name = "EmptyOffLeavesTheControlsAsTheyWere",
     .status = VehicleStatus::EmptyOff,
     .horizontal = 1,
     .vertical = 1,
     .expected = {0.5f, 0.3f, true, true},
     .driver = {1, 1, false, false},
     .before = {0.5f, 0.3f, true, true},
     .touch = {}},
    {.name = "EmptyOnZeroesTheControls",
     .status = VehicleStatus::EmptyOn,
     .horizontal = 1,
     .vertical = 1,
     .expected = {0, 0, false, false},
     .driver = {1, 1, true, false},
     .before = {0.5f, 0.3f, true, true},
     .touch = {}},
    {.name = "AIDrivesWithTheDriversControls",
     .status = VehicleStatus::AI,
     .horizontal = 1,
     .expected = {0.7f, -0.4f, true, false},
     .driver = {0.7f, -0.4f, true, false},
     .before = {},
     .touch = {}},
    {.name = "PoliceCarDrivesWithTheDriversControls",
     .status = VehicleStatus::PoliceCar,
     .expected = {-0.2f, 0.9f, false, false},
     .driver = {-0.2f, 0.9f, false, false},
     .before = {0, 0, true, false},
     .touch = {}},
    {.name = "KeyboardSteeringTurnsATenthPerStep",
     .status = VehicleStatus::Player,
     .mode = 1,
     .horizontal = 1,
     .vertical = 0.8f,
     .xHeld = true,
     .shiftHeld = true,
     .expected = {0.8f, 0.3f, true, true},
     .driver = {-1, -1, false, false},
     .before = {},
     .touch = {}},
    {.name = "KeyboardSteeringStopsAtTheAxis",
     .status = VehicleStatus::Player,
     .mode = 1,
     .horizontal = -0.25f,
     .vertical = -1,
     .steps = 5,
     .expected = {-1, -0.25f, false, false},
     .driver = {},
     .before = {},
     .touch = {}},
    {.name = "WithoutTheGamesInputTheKeyboardDrives",
     .status = VehicleStatus::Player,
     .horizontal = -1,
     .vertical = 0.5f,
     .steps = 2,
     .expected = {0.5f, -0.2f, false, false},
     .driver = {},
     .before = {},
     .touch = {}},
    {.name = "TouchSteeringTurnsSevenHundredthsPerStep",
     .status = VehicleStatus::Player,
     .mode = 2,
     .horizontal = -1,
     .vertical = -1,
     .expected = {0.6f, 0.21f, true, true},
     .driver = {},
     .before = {},
     .touch = {.accelFwd = 0.6f, .accelBack = -1, .steerSlider = 1, .brake = true, .shift = true}},
    {.name = "TouchReversePedalCountsWhileTheAcceleratorIsUp",
     .status = VehicleStatus::Player,
     .mode = 2,
     .expected = {-0.5f, -0.21f, false, false},
     .driver = {},
     .before = {0.3f, 0, true, true},
     .touch = {.accelFwd = 0, .accelBack = -0.5f, .steerSlider = -1}},
    {.name = "CrashedBikeRiderOnTheKeyboardHasNoControls",
     .status = VehicleStatus::Player,
     .mode = 1,
     .bike = true,
     .crashed = true,
     .horizontal = 1,
     .vertical = 1,
     .xHeld = true,
     .shiftHeld = true,
     .expected = {0, 0, false, false},
     .driver = {},
     .before = {0.5f, 0.5f, true, true},
     .touch = {}},
    {.name = "UprightBikeRiderSteersByKeyboard",
     .status = VehicleStatus::Player,
     .mode = 1,
     .bike = true,
     .horizontal = 1,
     .vertical = 1,
     .expected = {1, 0.3f, false, false},
     .driver = {},
     .before = {},
     .touch = {}},
};

class InputsByStatus : public TrafficTest, public testing::WithParamInterface<InputCase> {};

// Builds the situation a row describes, runs its steps and compares the four controls. The order
// matters: the status, the driver's offer and the old controls must be in place before the first
// step, since the controller may change them from then on.
TEST_P(InputsByStatus, TheControllerTakesItsControlsFromWhoeverDrives) {
    const InputCase& k = GetParam();
    // High above the ground: the controls are what is compared, not the driving.
    TestCar c = k.bike ? bike({0, 50, 0}) : car({0, 50, 0});
    // Stands in for the game's own input. It is filled before it is registered, and registered
    // only for a mode other than 0.
    FakePlayerDriveInput game;
    game.mode = k.mode;
    game.touch = k.touch;
    if (k.mode != 0)
        world.services().set<PlayerDriveInput>(&game);
    c.driver->setEnabled(false); // holds its controls as set
    c.driver->vehicleStatus = k.status;
    // The shift flag of the driver's set is not handed over here, so the AI and police rows expect
    // no shift.
    c.driver->setControls(k.driver.accelerator, k.driver.steering, k.driver.brake);
    // The cast is unchecked, so a row that sets crashed must set bike too. Otherwise a car's
    // controller would be written to as if it were a BikeController.
    if (k.crashed)
        static_cast<BikeController*>(c.controller)->crashed = true;
    VehicleController& v = *c.controller;
    // The old controls tell leaving alone from zeroing. EmptyOff must still show 0.5 and 0.3
    // afterwards, while EmptyOn starts from the same values and must end at 0.
    v.accelerator = k.before.accelerator;
    v.steering = k.before.steering;
    v.brake = k.before.brake;
    v.gearShift = k.before.shift;
    // Both axes are pushed in every case, even at 0, so the row alone decides what the keyboard
    // says.
    input.push(input_event::AxisOverride{"Horizontal", k.horizontal});
    input.push(input_event::AxisOverride{"Vertical", k.vertical});
    if (k.xHeld)
        input.push(input_event::KeyDown{Key::X});
    if (k.shiftHeld)
        input.push(input_event::KeyDown{Key::RightShift});

    steps(k.steps);
    // Steering is a sum of small float steps, and three times 0.1 is not exactly 0.3, hence the
    // tolerance. The flags are compared exactly.
    EXPECT_NEAR(v.accelerator, k.expected.accelerator, 1e-5f);
    EXPECT_NEAR(v.steering, k.expected.steering, 1e-5f);
    EXPECT_EQ(v.brake, k.expected.brake);
    EXPECT_EQ(v.gearShift, k.expected.shift);
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(VehicleController, InputsByStatus, testing::ValuesIn(inputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Which axles are driven, and whether the car should get going with the player's pedal fully down.
struct AxleCase {
    const char* name;
    bool front;
    bool back;
    bool moves;
};

const AxleCase axleCases[] = {
    {.name = "NeitherAxleReadsNoInputAndStands", .front = false, .back = false, .moves = false},
    {.name = "FrontWheelDriveMoves", .front = true, .back = false, .moves = true},
    {.name = "BackWheelDriveMoves", .front = false, .back = true, .moves = true},
    {.name = "AllWheelDriveMoves", .front = true, .back = true, .moves = true},
};

class DrivenAxles : public TrafficTest, public testing::WithParamInterface<AxleCase> {};

// A car that drives no axle must not merely stand still: its controls must be zeroed and the
// player's axes ignored.
TEST_P(DrivenAxles, OnlyACarThatDrivesAnAxleTakesThePlayersPedal) {
    ground();
    TestCar c = car({0, 0, 0});
    c.controller->frontWheelDrive = GetParam().front;
    c.controller->backWheelDrive = GetParam().back;
    c.driver->vehicleStatus = VehicleStatus::Player;
    // Starts half pressed, so both outcomes are a change: up to the axis value of 1 when an axle
    // is driven, down to 0 when none is.
    c.controller->accelerator = 0.5f;
    input.push(input_event::AxisOverride{"Vertical", 1});
    input.push(input_event::AxisOverride{"Horizontal", 1});
    seconds(3);
    if (GetParam().moves) {
        // Exact equality works because the pedal takes the axis value directly instead of creeping
        // towards it as steering does.
        EXPECT_EQ(c.controller->accelerator, 1);
        EXPECT_GT(c.controller->speed, 10);
    } else {
        EXPECT_EQ(c.controller->accelerator, 0);
        EXPECT_EQ(c.controller->steering, 0) << "no input read at all";
        EXPECT_LT(c.controller->speed, 0.5f);
        EXPECT_NEAR(c.transform().position().z, 0, 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(VehicleController, DrivenAxles, testing::ValuesIn(axleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Parked with the engine off the controls stay as set, so a test can hold the pedal.
class Gearbox : public TrafficTest {
protected:
    // The ground has to exist before the car is put on it. The half second lets the car settle on
    // its wheels, so that a test's first readings are not those of the drop.
    void SetUp() override {
        ground();
        c = car({0, 0, 0});
        c.driver->vehicleStatus = VehicleStatus::EmptyOff;
        seconds(0.5f);
    }
    // The car's speed is signed and in km/h; dividing by 3.6 gives m/s, so 36 becomes 10. A
    // negative result means the car rolls backward.
    float forwardSpeed() const { return c.speed() / 3.6f; }
    TestCar c;
};

// One long drive in three parts: full pedal up through the gears, full reverse pedal through
// braking into reverse, then the brake to a stop. Each part starts from the state the last one
// left, so the parts can't be reordered.
TEST_F(Gearbox, TheAutomaticGoesUpThroughTheGearsThenIntoReverseAndReportsIt) {
    // A reference, not a copy: the later checks read the values as they stand after the steps run
    // in between.
    const VehicleDriveState& s = c.controller->driveState();
    EXPECT_TRUE(s.automaticGear);
    EXPECT_LT(s.speed, 1) << "standing: the gauge shows N";

    c.controller->accelerator = 1;
    // The highest gear seen so far. It is raised after the checks of a step, so going from 2 to 3
    // passes, while jumping from 2 to 4 within one step fails. Shifting down is not limited.
    int highest = s.currentGear;
    for (int i = 0; i < 500; ++i) {
        steps(1);
        // The gear is checked only while the car moves, since a standing car shows N whatever the
        // gear number says.
        if (s.speed > 1) {
            ASSERT_GE(s.currentGear, 1) << "moving forward shows a gear number";
            ASSERT_LE(s.currentGear, highest + 1) << "one gear at a time";
            highest = std::max(highest, s.currentGear);
        }
        EXPECT_FALSE(s.neutral);
    }
    EXPECT_GE(highest, 2);
    EXPECT_GT(s.speed, 60);
    EXPECT_GT(s.rpm, c.controller->idleRpm);

    // With the car rolling forward a negative pedal brakes first. After one second the car must
    // still roll forward in a forward gear, and reverse may only follow later.
    c.controller->accelerator = -1;
    seconds(1);
    EXPECT_GE(s.currentGear, 1) << "braking, not yet reversing";
    EXPECT_GT(forwardSpeed(), 0);
    // Ten seconds in all, enough to stop and then gather speed backward.
    seconds(9);
    EXPECT_EQ(s.currentGear, 0) << "reversing shows R";
    EXPECT_GT(s.speed, 1);
    EXPECT_LT(forwardSpeed(), -1);
    // Reversing makes the speed negative, so it is negated before it is held against the limit.
    // The 2 km/h on top allows for a small overshoot.
    EXPECT_LE(-c.speed(), c.controller->maxReverseSpeed + 2);

    c.controller->accelerator = 0;
    c.controller->brake = true;
    seconds(3);
    EXPECT_LT(s.speed, 1) << "stopped again: N";
}

// The amounts are rates per second and each phase lasts one second, so a single drain and a single
// refill can be read off directly. With a drain of 20 and a refill of 5, say, the store would go
// from 100 to 80 and then to 85.
TEST_F(Gearbox, ThePowerShiftDrainsWhileUsedAndRefillsAfter) {
    c.controller->automaticGear = true;
    c.controller->accelerator = 1;
    c.controller->gearShift = true;
    seconds(1);
    // This also relies on the store being full, at 100, when the test begins. The tolerance of 1
    // covers a step more or less.
    EXPECT_NEAR(c.controller->powerShift, 100 - c.controller->powerShiftDrain, 1);
    c.controller->gearShift = false;
    seconds(1);
    EXPECT_NEAR(c.controller->powerShift,
                100 - c.controller->powerShiftDrain + c.controller->powerShiftRefill, 1);
}

// A series of shifts and the state it should end in. Neutral is a flag beside the gear number, so
// a row has to give both.
struct ShiftCase {
    const char* name;
    std::vector<int> shifts; // +1 up, -1 down, from first gear
    int gear;
    bool neutral;
};

// Neutral lies between reverse and first, and entering it keeps the number of the gear just left.
// From first, one down gives gear 1 with neutral set, the next gives gear 0 without it; one up
// then gives gear 0 with neutral set, and another gives gear 1. Both ends hold: a third down stays
// in reverse, and seven ups from first stop at 5.
const ShiftCase shiftCases[] = {
    {.name = "DownFromFirstIsNeutral", .shifts = {-1}, .gear = 1, .neutral = true},
    {.name = "DownFromNeutralIsReverse", .shifts = {-1, -1}, .gear = 0, .neutral = false},
    {.name = "ReverseIsTheBottom", .shifts = {-1, -1, -1}, .gear = 0, .neutral = false},
    {.name = "UpFromReverseIsNeutral", .shifts = {-1, -1, 1}, .gear = 0, .neutral = true},
    {.name = "UpFromNeutralIsFirst", .shifts = {-1, -1, 1, 1}, .gear = 1, .neutral = false},
    {.name = "TopGearIsTheTop", .shifts = {1, 1, 1, 1, 1, 1, 1}, .gear = 5, .neutral = false},
};

class ManualShift : public TrafficTest, public testing::WithParamInterface<ShiftCase> {};

// No step is run between the shifts and the checks, so GearUp and GearDown must take effect at
// once. That is also why the car can hang in the air.
TEST_P(ManualShift, GearsStepThroughReverseNeutralAndForward) {
    TestCar c = car({0, 50, 0});
    c.controller->automaticGear = false;
    for (int s : GetParam().shifts)
        s > 0 ? c.controller->GearUp() : c.controller->GearDown();
    const bool neutral = c.controller->neutral;
    EXPECT_EQ(neutral, GetParam().neutral);
    EXPECT_EQ(c.controller->currentGear, GetParam().gear);
}

INSTANTIATE_TEST_SUITE_P(VehicleController, ManualShift, testing::ValuesIn(shiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shifts are made from first gear, as in the table above, and the same full pedal is then held
// for every row.
struct ManualDriveCase {
    const char* name;
    std::vector<int> shifts;
    // Also used as a factor: a car at z = -3 with travel -1 gives 3, so one comparison serves both
    // directions.
    float travel; // sign of the motion, 0 for none
};

const ManualDriveCase manualDriveCases[] = {
    {.name = "FirstGearDrivesForward", .shifts = {}, .travel = 1},
    {.name = "NeutralRevsWithoutMoving", .shifts = {-1}, .travel = 0},
    {.name = "ReverseDrivesBackward", .shifts = {-1, -1}, .travel = -1},
};

// Takes over the parked car of the gearbox tests, already settled on the ground at z = 0, with
// controls that stay as the test sets them.
class ManualDrive : public Gearbox, public testing::WithParamInterface<ManualDriveCase> {};

TEST_P(ManualDrive, ThePedalDrivesTheWayTheGearSays) {
    c.controller->automaticGear = false;
    for (int s : GetParam().shifts)
        s > 0 ? c.controller->GearUp() : c.controller->GearDown();
    c.controller->accelerator = 1;
    seconds(2);
    const float z = c.transform().position().z;
    // Standing still alone would also fit a dead engine, so the neutral case asks for high revs as
    // well.
    if (GetParam().travel == 0) {
        EXPECT_NEAR(z, 0, 0.1f);
        EXPECT_GT(c.controller->rpm, 0.8f * c.controller->maxRpm) << "free revving";
    } else {
        EXPECT_GT(z * GetParam().travel, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(VehicleController, ManualDrive, testing::ValuesIn(manualDriveCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
