#pragma once
// The brain of an armed enemy: notices the player within a range, faces them, keeps its fighting
// distance and shoots (or punches); without a fight it stands guard or leaves its walk to the
// game's roaming component. Its death event fires once, when its health first reaches 0.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <string>

namespace vyr {

class CharacterHealth;
class ThirdPersonController;
class Transform;
class WeaponManager;

class ShooterEnemy : public Component {
public:
    static void reflect(TypeBuilder<ShooterEnemy>& t);

    Ref<Transform> target; // who it fights; empty: the object tagged targetTag
    std::string targetTag = "Player";
    float detectionRange = 15; // metres at which it notices the target
    float loseRange = 25;      // metres beyond which it gives up
    float shootRange = 12;     // metres within which it shoots
    float keepDistance = 5;    // metres it backs off to when closer, with a gun
    float meleeRange = 1.3f;   // metres within which it punches
    float aimTolerance = 15;   // degrees off the target it may still fire
    float reactionTime = 0.6f; // seconds from noticing to the first attack
    float aimHeight = 1.2f;    // metres above the target's feet it aims at

    bool isDead() const { return isDead_; }
    bool isEngaged() const { return engaged_; }

    // This enemy died (once).
    Event<ShooterEnemy&> died;
    // Any enemy of the kit died: one list for the whole game, so a manager need not find each.
    static Event<ShooterEnemy&>& anyEnemyDied();

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void engage(bool on);
    void onDeath();
    Transform* findTarget();

    Ref<CharacterHealth> health_; // its death ends the brain
    ThirdPersonController* controller_ = nullptr;
    WeaponManager* weapons_ = nullptr;
    SubscriptionId deathSubscription_ = 0;
    bool isDead_ = false;
    bool engaged_ = false;
    float engagedTime_ = 0;      // seconds since it noticed the target
    float nextTargetSearch_ = 0; // game time of the next look for a missing target, seconds
};

} // namespace vyr
