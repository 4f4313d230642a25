/*
 * Collects a wanted horizontal velocity, a jump request and a facing direction from callers, and
 * applies them together in update(). There the vertical speed is worked out first, then one move
 * is made, and its collision flags decide grounded_ for the next update's jump and for footsteps.
 * Turning and the animator run last, even when applyMotion is off.
 */
#include "platform/kits/shooter/ThirdPersonController.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace vyr {

namespace {

// Downward speed kept while standing, m/s, so each move ends touching the ground.
constexpr float groundStick = 2.0f;

Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

} // namespace

void ThirdPersonController::reflect(TypeBuilder<ThirdPersonController>& t) {
    t.field("walkSpeed", &ThirdPersonController::walkSpeed)
        .field("runSpeed", &ThirdPersonController::runSpeed)
        .field("turnSpeed", &ThirdPersonController::turnSpeed)
        .field("jumpHeight", &ThirdPersonController::jumpHeight)
        .field("applyMotion", &ThirdPersonController::applyMotion)
        .field("footstepSound", &ThirdPersonController::footstepSound)
        .state("isGrounded", &ThirdPersonController::grounded_)
        .state("verticalSpeed", &ThirdPersonController::verticalSpeed_)
        .op("Jump", &ThirdPersonController::requestJump)
        .op("FootStep", &ThirdPersonController::FootStep);
}

void ThirdPersonController::awake() {
    mover_ = getComponent<CharacterController>();
    animator_ = gameObject().getComponentInChildren<Animator>(true);
}

// Clears the motion so that re-enabling does not resume an old walk, jump or fall; the zero speed
// also takes the animator out of its walk.
void ThirdPersonController::onDisable() {
    wanted_ = Vector3::zero();
    jumpRequested_ = false;
    verticalSpeed_ = 0;
    animate(0);
}

void ThirdPersonController::setMoveInput(Vector3 direction, bool run) {
    // Clamping stops diagonals from being faster: (1, 0, 1) shrinks to length 1, while a half push
    // of 0.5 stays and walks at 1.25 m/s.
    direction = Vector3::clampMagnitude(flat(direction), 1.0f);
    running_ = run;
    wanted_ = direction * (run ? runSpeed : walkSpeed);
}

void ThirdPersonController::Move(Vector3 velocity, bool /*crouch*/, bool jump) {
    wanted_ = Vector3::clampMagnitude(flat(velocity), runSpeed);
    // The pace is inferred from the speed; the small tolerance keeps a velocity of exactly
    // walkSpeed a walk despite rounding.
    running_ = wanted_.magnitude() > walkSpeed + 1e-3f;
    if (jump)
        jumpRequested_ = true;
}

void ThirdPersonController::FootStep() {
    if (AudioSource* sound = footstepSound.get(); sound && grounded_)
        sound->play();
}

void ThirdPersonController::update() {
    const float dt = time().deltaTime();
    // Leaves before the jump request is cleared, so a press made while time stands still waits for
    // the next real step.
    if (dt <= 0)
        return;
    if (mover_ && applyMotion) {
        const PhysicsWorld* physics = world().services().get<PhysicsWorld>();
        const float gravity = physics ? physics->gravity().y : -9.81f;
        // Drops the fall speed gathered so far, which would otherwise grow for as long as the
        // character stands and send it off a ledge at full falling speed.
        if (grounded_ && verticalSpeed_ < 0)
            verticalSpeed_ = -groundStick;
        if (jumpRequested_ && grounded_) {
            // Launch speed that gravity uses up at jumpHeight, v = sqrt(2gh): 1.2 m at 9.81 m/s²
            // needs about 4.85 m/s.
            verticalSpeed_ = std::sqrt(2.0f * jumpHeight * std::fabs(gravity));
            if (animator_)
                animator_->setTrigger("Jump");
        }
        verticalSpeed_ += gravity * dt;
        const uint8_t flags = mover_->move((wanted_ + Vector3::up() * verticalSpeed_) * dt);
        grounded_ = (flags & CollidedBelow) != 0;
        if ((flags & CollidedAbove) && verticalSpeed_ > 0)
            verticalSpeed_ = 0;
    } else {
        // Whatever places the character is taken to keep it on the ground, so footsteps sound and
        // "Grounded" holds; jump requests are dropped below.
        grounded_ = true;
    }
    // Cleared whether or not it was used, so a press in mid-air does not turn into a jump on
    // landing.
    jumpRequested_ = false;

    const Vector3 facing = lookDirection_.sqrMagnitude() > 1e-6f ? flat(lookDirection_) : wanted_;
    // Guards normalized() against a zero vector: standing still, or a look direction straight up
    // or down, keeps the present rotation.
    if (facing.sqrMagnitude() > 1e-6f) {
        const Quaternion target = Quaternion::lookRotation(facing.normalized());
        transform().setRotation(
            Quaternion::rotateTowards(transform().rotation(), target, turnSpeed * dt));
    }
    // Uses the wanted speed, not the distance moved, so the legs keep going against a wall.
    animate(wanted_.magnitude());
}

void ThirdPersonController::animate(float speed) {
    if (!animator_ || !animator_->isActiveAndEnabled())
        return;
    // "Speed" is the share of the running pace; "Walk" holds while moving below a run.
    animator_->setFloat("Speed", runSpeed > 0 ? speed / runSpeed : 0);
    animator_->setBool("Walk", speed > 0.05f && !running_);
    animator_->setBool("Grounded", grounded_);
}

} // namespace vyr
