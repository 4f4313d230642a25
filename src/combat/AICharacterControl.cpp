#include "combat/AICharacterControl.h"

#include "combat/AIContoller.h"
#include "combat/StreetCharacter.h"
#include "core/CustomGameManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/MeleeHitBox.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"

namespace vyr {

namespace {

constexpr float walkShare = 0.5f; // of the agent's top speed while roaming
constexpr float lookAtDelay = 1;  // seconds from a blow to turning toward the player
constexpr float bloodSeconds = 1; // the blood effect's life
constexpr float bloodHeight = 1;  // metres above the character's feet
const char* const meleeTag = "Ignore Ragdoll";

} // namespace

void AICharacterControl::reflect(TypeBuilder<AICharacterControl>& t) {
    using A = AICharacterControl;
    t.field("agent", &A::agent)
        .field("character", &A::character)
        .field("playerRoot", &A::playerRoot)
        .field("SkinParts", &A::SkinParts)
        .field("deathSoundClips", &A::deathSoundClips)
        .field("totalHealth", &A::totalHealth)
        .field("currentHealth", &A::currentHealth)
        .field("blockTime", &A::blockTime)
        .field("bloodParticle", &A::bloodParticle)
        .field("DontKillMe", &A::DontKillMe)
        .field("isHitted", &A::isHitted)
        .field("DeadBody", &A::DeadBody)
        .field("ragdollForce", &A::ragdollForce)
        .field("coolTime", &A::coolTime)
        .state("minBoundsPoint", &A::minBoundsPoint_)
        .state("maxBoundsPoint", &A::maxBoundsPoint_)
        .state("boundsSize", &A::boundsSize_)
        .state("coolCounter", &A::coolCounter_)
        .state("isCooled", &A::isCooled_)
        .state("isDead", &A::dead_)
        .op("MuckAbout", &A::MuckAbout);
}

void AICharacterControl::start() {
    if (NavMeshAgent* a = takeWalkers(gameObject(), agent, character))
        topSpeed_ = a->speed;
    currentHealth = totalHealth;
}

void AICharacterControl::update() {
    NavMeshAgent* a = agent.get();
    if (!a || !a->enabled() || a->pathPending())
        return;
    MuckAbout();
    if (a->remainingDistance() <= a->stoppingDistance) {
        moveAt(0);
    } else if (!isHitted || isCooled_) {
        moveAt(walkShare);
    } else {
        coolCounter_ += time().deltaTime();
        if (coolCounter_ >= coolTime) {
            isHitted = false;
            isCooled_ = true;
            coolCounter_ = 0;
        }
        moveAt(1);
    }
}

// The agent places the body, so its pace follows the gait as well as the controller's motion:
// a walk at half the top speed, a run at all of it.
void AICharacterControl::moveAt(float share) {
    NavMeshAgent& a = *agent;
    if (share > 0)
        a.speed = topSpeed_ * share;
    if (ThirdPersonController* c = character.get())
        c->Move(a.desiredVelocity() * share, false, false);
}

void AICharacterControl::MuckAbout() {
    if (NavMeshAgent* a = agent.get())
        wanderWhenResting(*a, {minBoundsPoint_, maxBoundsPoint_, boundsSize_});
}

// --- hits ----------------------------------------------------------------------------------

void AICharacterControl::onTriggerEnter(Collider& other) {
    // A fighter's own fists overlap its own body at every swing.
    if (dead_ || !other.gameObject().compareTag(meleeTag) ||
        other.transform().isChildOf(transform()))
        return;
    meleeHit(other);
}

void AICharacterControl::meleeHit(const Collider& box) {
    const MeleeHitBox* hitBox = box.getComponent<MeleeHitBox>();
    currentHealth -= hitBox ? hitBox->damageOr(defaultMeleeDamage) : defaultMeleeDamage;
    if (currentHealth >= 0) {
        cancelScheduled("LookAtPlayer");
        schedule("LookAtPlayer", lookAtDelay, [this] { lookAtPlayer(); });
        survive();
        return;
    }
    const Vector3 at = transform().position();
    commonDeath();
    isHitted = false;
    dropMoney();
    DeadRagdoll(at - box.transform().position());
    world().destroy(gameObject(), removeAfterDeath);
}

void AICharacterControl::OnBulletEffect(int dmg, Vector3 /*dir*/) {
    if (dead_)
        return;
    log::debug("Bullet DMG: {}", dmg);
    currentHealth -= float(dmg);
    if (currentHealth >= 0) {
        if (Animator* animator = gameObject().getComponentInChildren<Animator>(true))
            animator->setBool("Hitted", true);
        survive();
        return;
    }
    commonDeath();
    isHitted = false;
    world().destroy(gameObject(), removeAfterDeath);
}

void AICharacterControl::onCollisionEnter(const Collision& collision) {
    if (dead_ || !runOverFasterThan(collision, runOverSpeed))
        return;
    const Vector3 from = collision.collider->transform().position();
    commonDeath();
    DeadRagdoll(transform().position() - from);
    world().destroy(gameObject(), removeAfterDeath);
}

void AICharacterControl::survive() {
    isCooled_ = false;
    isHitted = true;
    playRandomClip(gameObject(), DontKillMe, random());
    bleed();
    stopAllRoutines();
    startBlocking(blockTime);
}

void AICharacterControl::bleed() {
    const Template* blood = bloodParticle.get();
    if (!blood)
        return;
    if (GameObject* shown = world().instantiate(
            *blood, transform().position() + Vector3::up() * bloodHeight, Quaternion::identity()))
        world().destroy(*shown, bloodSeconds);
}

void AICharacterControl::lookAtPlayer() {
    if (GameObject* player = world().findWithTag("Player")) {
        Vector3 toward = player->transform().position() - transform().position();
        toward.y = 0;
        if (toward.sqrMagnitude() > 1e-6f)
            transform().setRotation(Quaternion::lookRotation(toward.normalized()));
    }
    if (Animator* animator = gameObject().getComponentInChildren<Animator>(true))
        animator->setTrigger("Hitted");
}

void AICharacterControl::startBlocking(float seconds) {
    startRoutine(block(seconds));
}

Routine AICharacterControl::block(float seconds) {
    if (NavMeshAgent* a = agent.get())
        a->setEnabled(false);
    // Standing still: no frame moves the controller while the agent is off.
    if (ThirdPersonController* c = character.get())
        c->Move(Vector3::zero(), false, false);
    co_await WaitForSeconds{seconds};
    if (NavMeshAgent* a = agent.get())
        a->setEnabled(true);
}

// --- death ---------------------------------------------------------------------------------

void AICharacterControl::commonDeath() {
    dead_ = true;
    if (ThirdPersonController* c = character.get())
        c->setEnabled(false);
    // Disabled at once: it hears no more contacts and runs no more frames before it goes.
    setEnabled(false);
    world().destroy(*this);
    stillBody(gameObject());
    if (Animator* animator = gameObject().getComponentInChildren<Animator>(true))
        animator->setTrigger("Dead");
    if (NavMeshAgent* a = agent.get())
        world().destroy(*a);
    playRandomClip(gameObject(), deathSoundClips, random());
    // The place is given back once, through the member's despawner, as the kind the spawner
    // counted it: a police officer never held a pedestrian's place, and the despawner gives
    // nothing back again when it removes the body.
    if (AIContoller* population = AIContoller::manager.get())
        population->releaseMember(gameObject());
}

void AICharacterControl::dropMoney() {
    const CustomGameManager* manager = CustomGameManager::Instance.get();
    const Template* money = manager ? manager->fallMoney.get() : nullptr;
    if (!money) {
        log::warnOnce(
            "AICharacterControl.fallMoney",
            "AICharacterControl: no game manager with a fallMoney; the dead drop no money");
        return;
    }
    world().instantiate(*money, transform().position() - Vector3::right() * moneyOffset,
                        Quaternion::identity());
}

void AICharacterControl::DeadRagdoll(Vector3 dir) {
    for (const Ref<Renderer>& part : SkinParts)
        if (Renderer* r = part.get())
            r->setEnabled(false);
    const Template* body = DeadBody.get();
    if (!body) {
        log::warnOnce("AICharacterControl.DeadBody",
                      "AICharacterControl: \"{}\" has no DeadBody; it leaves no body",
                      gameObject().name());
        return;
    }
    GameObject* dead = world().instantiate(*body, transform().position(), transform().rotation());
    if (!dead)
        return;
    const Vector3 push = dir.normalized() * ragdollForce;
    std::vector<RigidBody*> bodies;
    dead->getComponentsInChildren(bodies, true);
    for (RigidBody* b : bodies)
        b->addForce(push, ForceMode::Impulse);
    world().destroy(*dead, removeAfterDeath);
}

} // namespace vyr
