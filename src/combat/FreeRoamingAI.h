#pragma once
// The aimless walk of the shooter kit's armed enemies between fights: the enemy's brain hands
// the walk over while nobody is near and takes it back to fight. While it roams the agent places
// the body and the kit's controller only turns and animates it along the walk; a dead enemy
// roams no more. A car driven into the enemy fast enough throws it down as a ragdoll.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kits/shooter/EnemyRoaming.h"
#include "platform/physics/CollisionListener.h"

#include <limits>
#include <vector>

namespace vyr {

class CharacterHealth;
class NavMeshAgent;
class ThirdPersonController;

class FreeRoamingAI : public Component, public CollisionListener, public EnemyRoaming {
public:
    static void reflect(TypeBuilder<FreeRoamingAI>& t);

    // A vehicle must hit faster than this, m/s, to run an armed enemy over.
    static constexpr float runOverSpeed = 10;
    // Seconds from being run over until the enemy is removed.
    static constexpr float removeAfterDeath = 10;

    Ref<NavMeshAgent> agent;                   // found in the children at start
    Ref<ThirdPersonController> character;      // the kit's controller on the same object
    Ref<Transform> playerRoot;                 // root of the ragdoll bodies
    std::vector<AudioClipPtr> deathSoundClips; // one plays when run over

    // A new wander target once the agent has come to rest.
    virtual void MuckAbout();

    bool isDead() const { return dead_; }

    void onCollisionEnter(const Collision& collision) override;
    // The enemy's brain starts (false) or ends (true) a fight: the agent must not place the
    // body while the brain moves it.
    void roamingActive(bool active) override;

protected:
    void start() override;
    void update() override;

private:
    // The ragdoll falls, thrown along `thrown` (m/s): what the car's front gave the body.
    void ragdollOn(Vector3 thrown);
    // The agent places the body (true) or the enemy's brain moves it through the controller.
    void placeByAgent(bool roaming);
    bool brainDead() const;

    Vector3 minBoundsPoint_;                                     // of the walkable city
    Vector3 maxBoundsPoint_;                                     // of the walkable city
    float boundsSize_ = -std::numeric_limits<float>::infinity(); // negative: not measured
    Ref<CharacterHealth> health_;                                // a shot enemy lies where it fell
    bool dead_ = false;
};

} // namespace vyr
