#pragma once
// Moves an on-foot character on its character controller: walks or runs toward the wanted
// direction, turns to face where it goes (or where it aims), jumps and falls. The player's input,
// the armed enemy's brain and the game's pedestrian AI all steer characters through it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"

namespace vyr {

class Animator;
class AudioSource;
class CharacterController;

class ThirdPersonController : public Component {
public:
    static void reflect(TypeBuilder<ThirdPersonController>& t);

    float walkSpeed = 2.5f;  // m/s at full input while walking
    float runSpeed = 5.5f;   // m/s at full input while running
    float turnSpeed = 540;   // degrees per second toward the facing direction
    float jumpHeight = 1.2f; // metres a jump rises
    // Off when something else (a navigation agent) places the character: then only turning and
    // the animator follow the wanted motion.
    bool applyMotion = true;
    Ref<AudioSource> footstepSound; // played at each step the walk and run animations mark

    // Wanted motion: a world direction (y ignored, length up to 1) at walking or running pace.
    void setMoveInput(Vector3 direction, bool run);
    // Wanted motion as a velocity (m/s, world, y ignored), at most the running speed; a jump when
    // `jump` is set and the character stands. Crouching is not modelled.
    void Move(Vector3 velocity, bool crouch, bool jump);
    // Jumps at the next update if the character stands on the ground then.
    void requestJump() { jumpRequested_ = true; }
    // The walk and run animations' step event.
    void FootStep();
    // Faces this world direction instead of the motion (aiming); zero: face the motion again.
    void setLookDirection(Vector3 direction) { lookDirection_ = direction; }

    bool isGrounded() const { return grounded_; }

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void animate(float speed);

    CharacterController* mover_ = nullptr;
    Animator* animator_ = nullptr;
    Vector3 wanted_;        // horizontal velocity wanted, m/s
    Vector3 lookDirection_; // world direction to face; zero: the motion's
    bool running_ = false;  // the wanted pace is the running one
    bool jumpRequested_ = false;
    bool grounded_ = false;   // the last move ended on the ground
    float verticalSpeed_ = 0; // m/s, up positive
};

} // namespace vyr
