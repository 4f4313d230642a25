#include "vehicles/VehicleComponentsTestSupport.h"

#include "vehicles/Constants.h"
#include "vehicles/ControlSchemeView.h"
#include "vehicles/HelicopterControl.h"
#include "vehicles/VehicleSettings.h"

namespace vyr::test {
namespace {

// The follow camera as the chooser sees it: counts the layouts it is asked for and remembers the
// scheme stored at that moment.
class SchemeCamera : public Component, public ControlSchemeView {
public:
    int layouts = 0;
    std::string schemeAtLayout;
    void SetButtonsPosition() override {
        ++layouts;
        schemeAtLayout = Constants::GetVehicleControl();
    }
};

class SchemeHelicopter : public Component, public HelicopterControl {
public:
    int buttonMovement = -1; // -1 never told
    // Required by the interface; these tests look at the button setting alone.
    void setActiveControl(bool) override {}
    void setButtonMovement(bool buttons) override { buttonMovement = buttons ? 1 : 0; }
};

class ControlScheme : public VehicleComponentsTest {
protected:
    void SetUp() override {
        panel = &world.createObject("Switch Control Panel");
        panel->setActive(false);
        chooserObject = &world.createObject("Vehicle Settings", nullptr, false);
        chooser = chooserObject->addComponent<VehicleSettings>();
        // Assigned while the chooser is still held, so it wakes with its panel known.
        chooser->Switchcontrol = panel;
    }
    // Call before start() for both to be present when the chooser wakes.
    void withCameraAndHelicopter() {
        camera = world.createObject("Follow Camera").addComponent<SchemeCamera>();
        helicopter = world.createObject("Helicopter").addComponent<SchemeHelicopter>();
    }
    void start() {
        world.release(*chooserObject);
        frames(1);
    }

    GameObject* panel = nullptr;
    GameObject* chooserObject = nullptr;
    VehicleSettings* chooser = nullptr;
    SchemeCamera* camera = nullptr;
    SchemeHelicopter* helicopter = nullptr;
};

TEST_F(ControlScheme, AFreshProfileDrivesWithButtonsUnderAPlainKey) {
    // Nothing has been stored yet, so this is the default. The key checked below is the bare name,
    // without the gameKey() wrapping.
    EXPECT_EQ(Constants::GetVehicleControl(), "buttons");
    Constants::SetVehicleControl("tilt");
    EXPECT_EQ(prefs.getString("VehicleControl"), "tilt");
    EXPECT_EQ(Constants::GetVehicleControl(), "tilt");
}

TEST_F(ControlScheme, OpeningTheChooserShowsThePanelAndPausesTheGame) {
    withCameraAndHelicopter();
    start();
    chooser->Switch_Control();
    EXPECT_TRUE(panel->activeSelf());
    // A time scale of 0 stops game time; making a choice sets it back to 1.
    EXPECT_EQ(world.time().timeScale(), 0);
}

struct SchemeCase {
    const char* name;
    const char* choice;
    const char* stored;
    int buttonMovement;
};

class SchemeChoice : public ControlScheme, public testing::WithParamInterface<SchemeCase> {};

TEST_P(SchemeChoice, IsStoredHandedToTheHelicopterAndTheCameraAndTheGameGoesOn) {
    const SchemeCase& c = GetParam();
    withCameraAndHelicopter();
    start();
    // Pausing first gives the later check for a time scale of 1 something to prove.
    chooser->Switch_Control();
    chooser->ControlSelection(c.choice);
    EXPECT_EQ(prefs.getString("VehicleControl"), c.stored);
    EXPECT_EQ(helicopter->buttonMovement, c.buttonMovement);
    EXPECT_EQ(camera->layouts, 1);
    EXPECT_EQ(camera->schemeAtLayout, c.stored) << "laid out after the scheme was stored";
    EXPECT_EQ(world.time().timeScale(), 1);
    EXPECT_FALSE(chooserObject->activeSelf());
}

// The words are matched exactly, including case: "Buttons" is not "buttons", so it is stored as
// "joystick" and the helicopter is told 0. Of these choices, just "buttons" gives 1.
const SchemeCase schemeCases[] = {
    {.name = "TiltIsStoredAndTheHelicopterLeavesItsButtons",
     .choice = "tilt",
     .stored = "tilt",
     .buttonMovement = 0},
    {.name = "ButtonsAreStoredAndTheHelicopterTakesItsButtons",
     .choice = "buttons",
     .stored = "buttons",
     .buttonMovement = 1},
    {.name = "JoystickIsStored", .choice = "joystick", .stored = "joystick", .buttonMovement = 0},
    {.name = "AnyOtherWordMeansTheJoystick",
     .choice = "Buttons",
     .stored = "joystick",
     .buttonMovement = 0},
    {.name = "NothingMeansTheJoystick", .choice = "", .stored = "joystick", .buttonMovement = 0},
};

INSTANTIATE_TEST_SUITE_P(VehicleSettings, SchemeChoice, testing::ValuesIn(schemeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera is missing when the chooser starts, so its reference is still null; ControlSelection
// has to look again for the layout to happen.
TEST_F(ControlScheme, ACameraThatAppearsLaterIsFoundWhenAChoiceIsMade) {
    start();
    EXPECT_EQ(chooser->vehicleCamera.get(), nullptr);
    camera = world.createObject("Follow Camera").addComponent<SchemeCamera>();
    chooser->ControlSelection("tilt");
    EXPECT_EQ(camera->layouts, 1);
}

TEST_F(ControlScheme, WithoutCameraOrHelicopterAChoiceIsStillStoredAndUnpauses) {
    start();
    chooser->Switch_Control();
    chooser->ControlSelection("tilt");
    EXPECT_EQ(Constants::GetVehicleControl(), "tilt");
    EXPECT_EQ(world.time().timeScale(), 1);
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

} // namespace
} // namespace vyr::test
