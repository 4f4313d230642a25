// The controller's ten control laws: what each publishes as "cailerons", "celevator", "crudder"
// and "cthrottle" and what it writes into the aircraft's channels, and the heading and height
// hold they share.
#include "SimTestSupport.h"

#include "flight/accessories/GAircraftController.h"

#include <cmath>
#include <functional>

namespace vyr {
namespace {

using Type = TAircraftControllerType;

// Places an aircraft and a controller in the test world and lets a test pose them, aim them at a
// target and feed pointer input. Tests then call controlStep() themselves and compare the raw
// auto_ commands, the published pivots and the aircraft's channels.
class ControllerLaw : public test::FlightWorld {
protected:
    void SetUp() override {
        FlightWorld::SetUp();
        aircraft = &makeAircraft(false);
        controller = aircraftObject->addComponent<GAircraftController>();
        // Linked by hand, so that controlStep() acts on the same aircraft whose channels the tests
        // inspect.
        controller->aircraft = aircraft;
        // Pointer positions in the tests are pixels on this screen: (640, 360) is the centre and
        // (1280, 720) the top right.
        input.setScreenSize(1280, 720);
    }
    // Angles are in degrees: x is pitch with positive values nose down, y is yaw and z is roll.
    // 350 in x therefore means nose up by 10.
    void pose(Vector3 euler, Vector3 position = {}) {
        aircraftObject->transform().setPositionAndRotation(position, Quaternion::euler(euler));
    }
    // The move is queued before the press, so the press lands at the new position. Events are only
    // queued until applyInput() runs, which has to happen before controlStep(). No release is
    // sent.
    void pointer(float x, float y, bool held) {
        input.push(input_event::PointerMove{{x, y}});
        if (held)
            input.push(input_event::PointerDown{0, {x, y}});
        applyInput();
    }
    // Every call creates another object and points the controller at it. A test that skips this
    // call runs without a target.
    GameObject& targetAt(Vector3 p) {
        GameObject& t = world.createObject("Target");
        t.transform().setPosition(p);
        controller->target = &t;
        return t;
    }
    GAircraft* aircraft = nullptr;
    GAircraftController* controller = nullptr;
};

TEST_F(ControllerLaw, BypassRepublishesTheChannelOutputs) {
    for (Type type : {Type::bypass, Type(42)}) {
        clearAnyPivots();
        controller->type = type;
        aircraft->inputAilerons().output = 0.2f;
        aircraft->inputElevator().output = 0.3f;
        aircraft->inputRudder().output = 0.4f;
        aircraft->inputThrottle().output = 0.6f;
        controller->controlStep();
        EXPECT_FLOAT_EQ(getAnyPivot("cailerons"), 0.2f);
        EXPECT_FLOAT_EQ(getAnyPivot("celevator"), 0.3f);
        EXPECT_FLOAT_EQ(getAnyPivot("crudder"), 0.4f);
        EXPECT_FLOAT_EQ(getAnyPivot("cthrottle"), 0.6f);
    }
}

TEST_F(ControllerLaw, HelicopterAutolevelBlendsIntoTheChannels) {
    controller->type = Type::helicopter_autolevel;
    pose({0, 0, 10}); // rolled 10 degrees
    aircraft->inputThrottle().output = 0.5f;
    aircraft->inputThrottle().internal = 0.5f;
    controller->controlStep();
    EXPECT_FLOAT_EQ(controller->auto_ailerons, 0.6f);
    EXPECT_FLOAT_EQ(getAnyPivot("cailerons"), 0.52f);
    EXPECT_FLOAT_EQ(aircraft->inputAilerons().internal, 0.52f);
    EXPECT_FLOAT_EQ(getAnyPivot("celevator"), 0.5f);
    EXPECT_FLOAT_EQ(getAnyPivot("crudder"), 0.5f);
    EXPECT_FLOAT_EQ(controller->auto_throttle, 0.2f); // the height hold's floor
    EXPECT_FLOAT_EQ(getAnyPivot("cthrottle"), 0.2f * 0.4f + 0.5f * 0.6f);
    EXPECT_FLOAT_EQ(aircraft->inputThrottle().output, 0.2f * 0.4f + (0.5f + 0.5f) * 0.6f);
}

TEST_F(ControllerLaw, AirplaneAutolevelPublishesFilteredCommandsOnly) {
    controller->type = Type::airplane_autolevel;
    pose({350, 0, 0}); // nose up 10 degrees, no body: the Euler pitch is the flight path's
    for (int i = 0; i < 100; ++i)
        controller->controlStep();
    EXPECT_FLOAT_EQ(controller->auto_elevator, 0);    // clamp(-10 * 0.1 + 0.65)
    EXPECT_FLOAT_EQ(controller->auto_ailerons, 0.5f); // level wings
    // A filtered command covers about 63 % of a step change in 100 steps.
    EXPECT_NEAR(controller->auto_ailerons_filtered, 0.5f * 0.634f, 1e-3f);
    EXPECT_NEAR(getAnyPivot("cailerons"), 0.5f * 0.634f * 0.2f + 0.5f * 0.8f, 1e-3f);
    EXPECT_FLOAT_EQ(getAnyPivot("celevator"), 0.5f * 0.3f);
    EXPECT_FLOAT_EQ(getAnyPivot("crudder"), aircraft->inputRudder().output);
    EXPECT_EQ(aircraft->inputAilerons().internal, 0.5f);
    EXPECT_EQ(aircraft->inputThrottle().output, 0);
}

TEST_F(ControllerLaw, HeightHoldLimitsTheThrottleCommand) {
    controller->type = Type::airplane_autolevel;
    pose({}, {0, 1000, 0});
    controller->controlStep();
    EXPECT_FLOAT_EQ(controller->auto_throttle, 0.2f);
    // auto_throttle_target is a height. At 5000 it lies 4000 above the aircraft, which drives the
    // command to its upper limit of 0.8.
    controller->auto_throttle_target = 5000;
    controller->controlStep();
    EXPECT_FLOAT_EQ(controller->auto_throttle, 0.8f);
}

TEST_F(ControllerLaw, HeadingHoldTurnsTheShortWay) {
    controller->type = Type::airplane_autolevel;
    pose({0, 190, 0}); // yaw -170
    controller->auto_rudder_target = 175;
    // The unwrapped target is 175 - 360 = -185. One filter step then moves it one percent of the
    // 15 degrees toward the yaw, to -184.85.
    controller->controlStep();
    // 175 is 345 degrees "ahead" of -170: unwrapped to -185, then filtered toward the yaw.
    EXPECT_NEAR(controller->auto_rudder_target, -185 * 0.99f - 170 * 0.01f, 1e-3f);
    // Left by 15 degrees rather than right by 345: full left rudder.
    EXPECT_EQ(controller->auto_rudder, 0);
}

// Expected values are the raw commands, before the filter. Neutral is 0.5 for the ailerons but
// 0.65 for the elevator.
struct GotoCase {
    const char* name;
    Type type;
    Vector3 target;
    float expectedAilerons; // raw command
    float expectedElevator; // raw command
};

// The bearing and elevation angles toward the target set the commands. For (-30, 0, 100) the
// bearing is atan(0.3) = 16.699 degrees to the left, giving 0.5 - 1.5 * 0.16699 = 0.2495. For 5
// below at 100 ahead the angle is 2.8624 degrees, giving 0.65 - 0.5725 = 0.0775. A target 45
// degrees to the right would give 1.175, so that command stops at 1.
const GotoCase gotoCases[] = {
    {.name = "a target ahead and level keeps the attitude",
     .type = Type::airplane_goto,
     .target = {0, 0, 100},
     .expectedAilerons = 0.5f,
     .expectedElevator = 0.65f},
    {.name = "a target to the right banks right",
     .type = Type::airplane_goto,
     .target = {100, 0, 100},
     .expectedAilerons = 1,
     .expectedElevator = 0.65f},
    {.name = "a target to the left banks left",
     .type = Type::airplaned_goto,
     .target = {-30, 0, 100},
     .expectedAilerons = 0.5f - 1.5f * 16.699f * 0.01f,
     .expectedElevator = 0.65f},
    {.name = "a target high above is answered up to the pitch limit",
     .type = Type::airplanep_goto,
     .target = {0, 100, 100},
     .expectedAilerons = 0.5f,
     .expectedElevator = 1},
    {.name = "a target slightly below lowers the command",
     .type = Type::airplane_goto,
     .target = {0, -5, 100},
     .expectedAilerons = 0.5f,
     .expectedElevator = 0.65f - 2 * 2.8624f * 0.1f},
};

class GotoLaw : public ControllerLaw, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoLaw, SteersTowardTheTarget) {
    const GotoCase& c = GetParam();
    controller->type = c.type;
    targetAt(c.target);
    controller->controlStep();
    EXPECT_NEAR(controller->auto_ailerons, c.expectedAilerons, 1e-3f);
    EXPECT_NEAR(controller->auto_elevator, c.expectedElevator, 1e-3f);
    // One step from 0 leaves one percent of the raw command: 0.005 for a raw 0.5.
    EXPECT_NEAR(controller->auto_ailerons_filtered, 0.01f * c.expectedAilerons, 1e-5f);
}

// gtest allows only letters, digits and underscores in generated names and requires them to be
// unique. The row texts contain spaces, hence the conversion, and no two rows may convert to the
// same name.
INSTANTIATE_TEST_SUITE_P(Targets, GotoLaw, ::testing::ValuesIn(gotoCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(ControllerLaw, GotoLawsDifferInWhatTheyWrite) {
    targetAt({0, 0, 100});
    controller->type = Type::airplaned_goto;
    controller->controlStep();
    EXPECT_TRUE(anyPivots().empty());
    EXPECT_EQ(aircraft->inputThrottle().output, 0);

    controller->type = Type::airplane_goto;
    controller->controlStep();
    EXPECT_FLOAT_EQ(getAnyPivot("cthrottle"), 1);
    EXPECT_FLOAT_EQ(aircraft->inputThrottle().output, 1);
    EXPECT_EQ(aircraft->inputAilerons().output, 0.5f);

    aircraft->inputElevator().output = 0.2f;
    controller->type = Type::airplanep_goto;
    controller->controlStep();
    EXPECT_FLOAT_EQ(aircraft->inputAilerons().output, getAnyPivot("cailerons"));
    EXPECT_FLOAT_EQ(aircraft->inputElevator().output, getAnyPivot("celevator"));
    EXPECT_NE(aircraft->inputElevator().output, 0.2f);
}

TEST_F(ControllerLaw, GotoRaisesTheGearAndFlapsAboveOneHundred) {
    controller->type = Type::airplaned_goto;
    targetAt({0, 0, 100});
    aircraft->inputFlaps().internal_enabled = true;
    aircraft->speed = 150;
    controller->controlStep();
    EXPECT_FALSE(aircraft->inputGears().internal_enabled);
    EXPECT_FALSE(aircraft->inputFlaps().internal_enabled);
    aircraft->speed = 100;
    controller->controlStep();
    EXPECT_TRUE(aircraft->inputGears().internal_enabled);
    EXPECT_TRUE(aircraft->inputFlaps().internal_enabled);
}

TEST_F(ControllerLaw, WithoutATargetTheGotoLawsChangeNothing) {
    for (Type type :
         {Type::airplane_goto, Type::airplaned_goto, Type::airplanep_goto, Type::airplane2_goto}) {
        controller->type = type;
        aircraft->speed = 500;
        pointer(1280, 720, true);
        controller->controlStep();
        EXPECT_EQ(controller->auto_ailerons, 0);
        EXPECT_EQ(controller->auto_rudder_target, 0);
        EXPECT_TRUE(anyPivots().empty());
        EXPECT_TRUE(aircraft->inputGears().internal_enabled);
        EXPECT_EQ(aircraft->inputAilerons().internal, 0.5f);
        EXPECT_EQ(aircraft->inputRudder().internal, 0.5f);
    }
}

TEST_F(ControllerLaw, PointerGotoAtTheScreenEdgeIsLimited) {
    controller->type = Type::airplane2_goto;
    targetAt({0, 0, 100});
    pointer(1280, 360, false); // right edge: mx would be 0.75, limited to 0.12
    controller->controlStep();
    // roll + 0.12 * 420 = 50.4 degrees, limited to 15: full command.
    EXPECT_FLOAT_EQ(controller->auto_ailerons, 0.75f);
    EXPECT_FLOAT_EQ(aircraft->inputAilerons().internal, 0.75f * 0.01f * 0.5f + 0.25f);
    EXPECT_FLOAT_EQ(aircraft->inputRudder().internal, (0.12f * 1.2f + 0.5f) * 0.5f + 0.25f);
    EXPECT_FLOAT_EQ(controller->auto_elevator, 0.75f);
}

TEST_F(ControllerLaw, FastAutolevelActsWithoutATarget) {
    controller->type = Type::airplane_fast_autolevel;
    pose({10, 0, 30}); // nose down 10, rolled 30
    controller->controlStep();
    EXPECT_FLOAT_EQ(controller->auto_ailerons, 0.75f); // roll limited to 15
    EXPECT_FLOAT_EQ(controller->auto_elevator, 10 / 45.0f * 0.75f + 0.75f);
    EXPECT_FLOAT_EQ(aircraft->inputRudder().internal, 0.5f * 0.5f + 0.25f);
}

struct PointerLawCase {
    const char* name;
    Type type;
    float x, y;
    bool held;
    float expectedElevator; // internal for airplaned, output for basic_touch_control
    float expectedAilerons;
    float expectedThrottle;
};

// Stick values are mapped onto 0.25..0.75, so a full deflection gives 0.75 or 0.25. The airplaned
// aileron command reaches only 0.65 at the right edge, which becomes 0.575. Throttle follows the
// press alone: 1 while held and 0 otherwise.
const PointerLawCase pointerLawCases[] = {
    {.name = "airplaned at the centre levels and idles",
     .type = Type::airplaned,
     .x = 640,
     .y = 360,
     .held = false,
     .expectedElevator = 0.5f,
     .expectedAilerons = 0.5f,
     .expectedThrottle = 0},
    {.name = "airplaned at the top right climbs right with power",
     .type = Type::airplaned,
     .x = 1280,
     .y = 720,
     .held = true,
     .expectedElevator = 0.75f,
     .expectedAilerons = 0.65f * 0.5f + 0.25f,
     .expectedThrottle = 1},
    {.name = "touch control at the bottom left dives left",
     .type = Type::basic_touch_control,
     .x = 0,
     .y = 0,
     .held = true,
     .expectedElevator = 0.25f,
     .expectedAilerons = 0.25f,
     .expectedThrottle = 1},
};

class PointerLaw : public ControllerLaw, public ::testing::WithParamInterface<PointerLawCase> {};

TEST_P(PointerLaw, SteersFromThePointer) {
    const PointerLawCase& c = GetParam();
    controller->type = c.type;
    aircraft->inputThrottle().output = 0.4f;
    pointer(c.x, c.y, c.held);
    controller->controlStep();
    const bool outputs = c.type == Type::basic_touch_control;
    EXPECT_FLOAT_EQ(outputs ? aircraft->inputElevator().output : aircraft->inputElevator().internal,
                    c.expectedElevator);
    EXPECT_FLOAT_EQ(outputs ? aircraft->inputAilerons().output : aircraft->inputAilerons().internal,
                    c.expectedAilerons);
    EXPECT_EQ(aircraft->inputThrottle().output, c.expectedThrottle);
}

INSTANTIATE_TEST_SUITE_P(Pointer, PointerLaw, ::testing::ValuesIn(pointerLawCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST(ControllerTypeNames, RoundTripAndRejectUnknownLaws) {
    TAircraftControllerType t{};
    EXPECT_TRUE(controllerTypeFromName("airplanep_goto", t));
    EXPECT_EQ(t, TAircraftControllerType::airplanep_goto);
    EXPECT_STREQ(toString(TAircraftControllerType::helicopter_autolevel), "helicopter_autolevel");
    // Law names are matched with their exact case, unlike the keys in part names: "Bypass" is
    // refused although bypass is a law.
    EXPECT_FALSE(controllerTypeFromName("Bypass", t));
}

} // namespace
} // namespace vyr
