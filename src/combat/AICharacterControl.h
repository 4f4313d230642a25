#pragma once
// The brain of a pedestrian or street fighter: it wanders the navigation mesh at a walk, stands
// still for a moment when punched or shot and then runs for a while, and dies of blows, bullets
// or a car driven into it, dropping money and a ragdoll for blows and cars and giving its place
// in the population back once.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kits/shooter/ProjectileHitReceiver.h"
#include "platform/physics/CollisionListener.h"

#include <limits>
#include <vector>

namespace vyr {

class NavMeshAgent;
class Renderer;
class ThirdPersonController;

class AICharacterControl : public Component,
                           public CollisionListener,
                           public ProjectileHitReceiver {
public:
    static void reflect(TypeBuilder<AICharacterControl>& t);

    // A blow from a hit box that asks for the default deals this many points.
    static constexpr float defaultMeleeDamage = 10;
    // A vehicle must hit faster than this, m/s, to run the character over.
    static constexpr float runOverSpeed = 5;
    // Seconds from death until the character, and its dead body, are removed.
    static constexpr float removeAfterDeath = 5;
    // Metres along -x from the character where its money falls.
    static constexpr float moneyOffset = 3;

    Ref<NavMeshAgent> agent;                   // found in the children at start
    Ref<ThirdPersonController> character;      // the walking controller on the same object
    Ref<Transform> playerRoot;                 // root of the ragdoll bodies
    std::vector<Ref<Renderer>> SkinParts;      // hidden when the dead body takes over
    std::vector<AudioClipPtr> deathSoundClips; // one plays at death
    float totalHealth = 100;                   // starting health
    float currentHealth = 0;                   // health left, set at start
    float blockTime = 2;                       // seconds the agent stands still after a hit
    TemplateRef bloodParticle;                 // shown a second at a hit
    std::vector<AudioClipPtr> DontKillMe;      // one plays at a hit
    bool isHitted = false;                     // hit recently: fleeing
    TemplateRef DeadBody;                      // the ragdoll that replaces the dead character
    float ragdollForce = 50;                   // impulse on each body of the ragdoll, N s
    float coolTime = 5;                        // seconds of fleeing after a hit

    // Shot by the shooter kit's projectile: `dmg` points, flying along `dir`.
    void OnBulletEffect(int dmg, Vector3 dir) override;
    // Hides the character and leaves its dead body in its place, pushed along `dir`.
    void DeadRagdoll(Vector3 dir);
    // A new wander target once the agent has come to rest.
    virtual void MuckAbout();

    bool isDead() const { return dead_; }
    bool isCooled() const { return isCooled_; }
    float coolCounter() const { return coolCounter_; }

    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

protected:
    void start() override;
    void update() override;

private:
    void meleeHit(const Collider& box);
    // A hit the character lives through: it complains, bleeds and stands still, then runs.
    void survive();
    void commonDeath();
    void bleed();
    void lookAtPlayer();
    void startBlocking(float seconds);
    Routine block(float seconds);
    void dropMoney();
    void moveAt(float share);

    Vector3 minBoundsPoint_;                                     // of the walkable city
    Vector3 maxBoundsPoint_;                                     // of the walkable city
    float boundsSize_ = -std::numeric_limits<float>::infinity(); // negative: not measured
    float coolCounter_ = 0;                                      // seconds fled so far
    bool isCooled_ = false;                                      // the flight is over
    float topSpeed_ = 0; // the agent's configured speed: its running pace, m/s
    bool dead_ = false;  // the death has run; nothing more happens to this character
};

} // namespace vyr
