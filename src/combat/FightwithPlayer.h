#pragma once
// A street fighter's fists and right leg: the hit colliders are switched on and off by the events
// of its attack animations, so a blow only hurts while it lands. It also starts those attacks
// when the player stands within reach, turned to face them, a swing at a time.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class Animator;
class CharacterHealth;
class Collider;
class Transform;

class FightwithPlayer : public Component {
public:
    static void reflect(TypeBuilder<FightwithPlayer>& t);

    Ref<Collider> leftHandCollider;  // the left fist's hit collider
    Ref<Collider> rightHandCollider; // the right fist's hit collider
    Ref<Collider> RightlegCollider;  // the right foot's hit collider
    float attackRange = 1.2;         // metres along the ground within which it swings at the player
    float attackInterval = 1.5;      // seconds from the start of one swing to the next

    // Called by the attack animations' events.
    void EnableLeftCollider();
    void EnableRightCollider();
    void EnableLegCollider();
    void disbleLeftCollider();
    void disableRightCollider();
    void disableLegCollider();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

private:
    // The player stands within reach, alive, and this fighter is not down.
    bool playerInReach() const;

    Animator* animator_ = nullptr;      // plays the attacks whose events call back here
    Ref<Transform> player_;             // the object tagged "Player", found at start
    Ref<CharacterHealth> playerHealth_; // no swings at a dead player
    float untilNextSwing_ = 0;          // seconds before another swing may start
    int nextAttack_ = 0;                // 0 left punch, 1 right punch, 2 kick, in turn
};

} // namespace vyr
