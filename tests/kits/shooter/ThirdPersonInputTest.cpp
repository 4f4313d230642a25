/*
 * Checks how keyboard, joystick, mouse and HUD input become walking, jumping, looking and
 * attacking, and how the controller behaves when code steers it directly. The fixture puts a
 * player on the ground and notes where it stands; tests set axes or call Move(), run the clock and
 * measure the way covered from there. Forced axes stay on until they are changed. The control
 * state is registered as a service only by the tests about modes and HUD jumps.
 */
#include "kits/shooter/ShooterTestSupport.h"

#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/shooter/WeaponManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace vyr::test {
namespace {

class ThirdPersonInputTest : public ShooterTest {
protected:
    void SetUp() override {
        ground();
        hero = &player({0, 0.02f, 0});
        frames(5); // settle on the ground
        // Taken after the character has settled, so the small drop from 2 cm does not count as
        // movement.
        start = hero->transform().position();
    }
    Vector3 moved() const { return hero->transform().position() - start; }

    GameObject* hero = nullptr;
    Vector3 start;
};

// Over one second the distance in metres equals the speed in metres per second, so it can be
// compared with walkSpeed directly.
TEST_F(ThirdPersonInputTest, TheKeyboardAxesWalkTheCharacterAndTheLockStopsIt) {
    setAxis("Vertical", 1);
    seconds(1);
    const float walked = moved().z;
    EXPECT_NEAR(walked, hero->getComponent<ThirdPersonController>()->walkSpeed, 0.3f);
    EXPECT_NEAR(moved().x, 0, 0.01f);

    // The axis is still fully on, so only the lock can be what stops the character. The 5 cm allow
    // for coming to a halt.
    hero->getComponent<ThirdPersonInput>()->lockInput = true;
    const Vector3 before = hero->transform().position();
    seconds(1);
    EXPECT_NEAR(Vector3::distance(hero->transform().position(), before), 0, 0.05f);
}

// The input component stays enabled and keeps reading the axis; the controller alone is off.
TEST_F(ThirdPersonInputTest, ADisabledControllerDoesNotMoveTheCharacter) {
    hero->getComponent<ThirdPersonController>()->setEnabled(false);
    setAxis("Vertical", 1);
    seconds(1);
    EXPECT_NEAR(moved().magnitude(), 0, 0.01f);
}

TEST_F(ThirdPersonInputTest, AnAiVelocityIsCappedAtTheRunningPace) {
    auto* controller = hero->getComponent<ThirdPersonController>();
    // The input component is switched off so that it does not steer the controller while the test
    // does. One Move() is then enough, since the velocity holds until the next call.
    hero->getComponent<ThirdPersonInput>()->setEnabled(false);
    // A request of 20 m/s along x must come out as runSpeed, and the upward part of 3 must not
    // lift the character.
    controller->Move({20, 3, 0}, false, false);
    seconds(1);
    EXPECT_NEAR(moved().x, controller->runSpeed, 0.3f);
    EXPECT_NEAR(moved().y, 0, 0.1f);
}

TEST_F(ThirdPersonInputTest, WithoutMotionOfItsOwnTheCharacterOnlyTurnsTowardTheVelocity) {
    auto* controller = hero->getComponent<ThirdPersonController>();
    hero->getComponent<ThirdPersonInput>()->setEnabled(false);
    // With this off the velocity only gives a direction: after a second the character faces -x but
    // has not left its place.
    controller->applyMotion = false;
    controller->Move({-2, 0, 0}, false, false);
    seconds(1);
    EXPECT_NEAR(moved().magnitude(), 0, 0.01f);
    EXPECT_NEAR(Vector3::angle(hero->transform().forward(), {-1, 0, 0}), 0, 1);
}

TEST_F(ThirdPersonInputTest, TheMouseOnAHudPanelWorksThePanelAndLeavesTheCameraAndTheFistsAlone) {
    // Lives for this test only and, being a local, is destroyed before the world it works on.
    UiSystem ui(world);
    GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& dialog = world.createObject("Dialog", &canvas.transform());
    dialog.addComponent<RectTransform>()->sizeDelta = {400, 300}; // in the middle of the screen
    dialog.addComponent<Image>();
    auto* rig = world.createObject("Camera").addComponent<ThirdPersonCamera>();
    rig->target = &hero->transform();
    hero->getComponent<ThirdPersonInput>()->cameraRig = rig;
    auto* weapons = hero->getComponent<WeaponManager>();

    input.push(input_event::PointerMove{{640, 360}});
    // Both axes stay on to the end of the test. Only the pointer moves, so the difference between
    // the two halves comes from the panel alone.
    setAxis("Mouse X", 1);
    setAxis("Fire1", 1);
    frames(10);
    const float yaw = rig->yaw();
    // The camera starts behind the character, so an untouched rig still has the character's own
    // yaw.
    EXPECT_FLOAT_EQ(yaw, hero->transform().eulerAngles().y) << "the camera stayed put";
    EXPECT_FALSE(weapons->attackHeld()) << "a click on the dialog throws no punch";

    // The panel reaches 200 to each side of its middle, which leaves this point well outside it.
    input.push(input_event::PointerMove{{1200, 360}}); // off the dialog
    frames(10);
    EXPECT_NE(rig->yaw(), yaw);
    EXPECT_TRUE(weapons->attackHeld());
}

// The expected direction is a unit vector in world space: +z for the vertical axis and +x for the
// horizontal one.
struct ModeCase {
    const char* name;
    int mode;
    Vector3 expected; // direction of the walk
};

class ControlModeTest : public ThirdPersonInputTest,
                        public testing::WithParamInterface<ModeCase> {};

const ModeCase modeCases[] = {
    {.name = "KeyboardModeReadsTheKeyboardAxes",
     .mode = ShooterControls::keyboardMode,
     .expected = {0, 0, 1}},
    {.name = "TouchModeReadsTheJoystickAxes",
     .mode = ShooterControls::touchMode,
     .expected = {1, 0, 0}},
};

// The keyboard and the joystick axes are pushed at the same time in different directions. The
// direction of the walk therefore tells which of them the mode reads, and a mix of both would
// fail.
TEST_P(ControlModeTest, WalksAlongTheAxesOfItsMode) {
    world.services().set<ShooterControls>(&controls);
    controls.mode = GetParam().mode;
    setAxis("Vertical", 1);
    // The joystick axis is a virtual one and is registered before its value is set.
    input.virtualInput().registerAxis("HorizontalJoystick");
    input.virtualInput().setAxis("HorizontalJoystick", 1);
    seconds(1);
    const Vector3 walked = moved();
    // The length is checked first because the direction of a tiny movement means little. A dot
    // product above 0.99 allows about 8 degrees off the expected line.
    EXPECT_GT(walked.magnitude(), 1.0f);
    EXPECT_GT(Vector3::dot(walked.normalized(), GetParam().expected), 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ControlModeTest, testing::ValuesIn(modeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThirdPersonInputTest, TheHudJumpRequestJumpsOnceAndIsCleared) {
    world.services().set<ShooterControls>(&controls);
    controls.mode = ShooterControls::touchMode;
    controls.jump = true;
    frames(1);
    // Taking the request resets it, so one press gives one jump.
    EXPECT_FALSE(controls.jump);
    float highest = 0;
    // Runs 1.5 s, enough to rise and land again, and samples the height after each frame to find
    // the peak.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        highest = std::max(highest, hero->transform().position().y - start.y);
    }
    EXPECT_NEAR(highest, hero->getComponent<ThirdPersonController>()->jumpHeight, 0.15f);
    EXPECT_LT(hero->transform().position().y, 0.1f) << "back on the ground";
    EXPECT_TRUE(hero->getComponent<ThirdPersonController>()->isGrounded());
}

// The request is taken even while the input is locked, and its effect is thrown away. If it were
// left pending, the character would jump as soon as the lock was lifted.
TEST_F(ThirdPersonInputTest, AHudJumpPressedWhileLockedIsDroppedNotSavedForLater) {
    world.services().set<ShooterControls>(&controls);
    controls.mode = ShooterControls::touchMode;
    hero->getComponent<ThirdPersonInput>()->lockInput = true;
    controls.jump = true;
    frames(1);
    EXPECT_FALSE(controls.jump);
    hero->getComponent<ThirdPersonInput>()->lockInput = false;
    seconds(1);
    EXPECT_NEAR(hero->transform().position().y, start.y, 0.05f);
}

} // namespace
} // namespace vyr::test
