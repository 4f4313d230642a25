#include "platform/kits/shooter/ThirdPersonInput.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ShooterControls.h"
#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/WeaponManager.h"
#include "platform/ui/UiSystem.h"

namespace vyr {

namespace {

// The on-screen controls' virtual axes.
constexpr const char* joystickX = "HorizontalJoystick";
constexpr const char* joystickY = "VerticalJoystick";
constexpr const char* touchLookX = "Camera X";
constexpr const char* touchLookY = "Camera Y";

} // namespace

void ThirdPersonInput::reflect(TypeBuilder<ThirdPersonInput>& t) {
    t.field("lockInput", &ThirdPersonInput::lockInput)
        .field("cameraRig", &ThirdPersonInput::cameraRig)
        .field("runButton", &ThirdPersonInput::runButton)
        .field("attackButton", &ThirdPersonInput::attackButton)
        .field("shootButton", &ThirdPersonInput::shootButton)
        .field("runThreshold", &ThirdPersonInput::runThreshold);
}

void ThirdPersonInput::awake() {
    controller_ = getComponent<ThirdPersonController>();
    weapons_ = getComponent<WeaponManager>();
    health_ = getComponent<CharacterHealth>();
    input_ = world().services().get<Input>();
    if (input_) {
        horizontal_ = input_->axisId("Horizontal");
        vertical_ = input_->axisId("Vertical");
        lookX_ = input_->axisId("Mouse X");
        lookY_ = input_->axisId("Mouse Y");
        jump_ = input_->axisId("X");
        run_ = input_->axisId(runButton);
        attack_ = input_->axisId(attackButton);
    }
}

void ThirdPersonInput::onDisable() {
    stand();
}

void ThirdPersonInput::stand() {
    if (controller_)
        controller_->setMoveInput(Vector3::zero(), false);
    if (weapons_)
        weapons_->setAttackHeld(false);
}

void ThirdPersonInput::update() {
    ShooterControls* controls = world().services().get<ShooterControls>();
    const bool touch = controls && controls->activeControlMode() == ShooterControls::touchMode;
    // The HUD's jump press is taken even while locked, so it never fires later on its own.
    const bool touchJump = touch && controls->takeJumpRequest();
    if (!input_ || lockInput || (health_ && health_->isDead())) {
        stand();
        return;
    }

    float moveX = 0, moveY = 0, lookX = 0, lookY = 0;
    bool jump = false, run = false;
    const VirtualInput& virtualControls = input_->virtualInput();
    if (touch) {
        moveX = virtualControls.getAxis(joystickX);
        moveY = virtualControls.getAxis(joystickY);
        lookX = virtualControls.getAxis(touchLookX);
        lookY = virtualControls.getAxis(touchLookY);
        jump = touchJump;
        run = moveX * moveX + moveY * moveY > runThreshold * runThreshold;
    } else {
        moveX = input_->getAxis(horizontal_);
        moveY = input_->getAxis(vertical_);
        lookX = input_->getAxis(lookX_);
        lookY = input_->getAxis(lookY_);
        jump = input_->getButtonDown(jump_);
        run = input_->getButton(run_);
    }
    // With the mouse on a HUD panel or button the player is working the UI: moving to a dialog's
    // button must not turn the camera, nor its click throw a punch.
    const UiSystem* ui = touch ? nullptr : world().services().get<UiSystem>();
    const bool onUi = ui && ui->isMouseOverUi();
    if (onUi)
        lookX = lookY = 0;
    const bool attack =
        virtualControls.getButton(shootButton) || (!touch && !onUi && input_->getButton(attack_));

    ThirdPersonCamera* rig = cameraRig.get();
    if (rig)
        rig->addLook(lookX, lookY);
    const float yaw = rig ? rig->yaw() : 0.0f;
    if (controller_) {
        controller_->setMoveInput(Quaternion::euler(0, yaw, 0) * Vector3{moveX, 0, moveY}, run);
        if (jump)
            controller_->requestJump();
    }
    if (weapons_) {
        // Without a rig the character shoots straight ahead at chest height.
        const Vector3 aim =
            rig ? rig->aimPoint()
                : transform().position() + Vector3::up() * 1.3f + transform().forward() * 100.0f;
        weapons_->setAimPoint(aim);
        weapons_->setAttackHeld(attack);
        // A gun is aimed where the camera looks, so the character turns to face it.
        if (controller_)
            controller_->setLookDirection(
                weapons_->holdsRangedWeapon() && attack ? aim - transform().position() : Vector3{});
    }
}

} // namespace vyr
