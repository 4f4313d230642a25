#include "combat/FreeRoamingAI.h"

#include "combat/AICharacterControl.h"
#include "combat/StreetCharacter.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace vyr {

void FreeRoamingAI::reflect(TypeBuilder<FreeRoamingAI>& t) {
    using F = FreeRoamingAI;
    t.field("agent", &F::agent)
        .field("character", &F::character)
        .field("playerRoot", &F::playerRoot)
        .field("deathSoundClips", &F::deathSoundClips)
        .state("minBoundsPoint", &F::minBoundsPoint_)
        .state("maxBoundsPoint", &F::maxBoundsPoint_)
        .state("boundsSize", &F::boundsSize_)
        .state("isDead", &F::dead_)
        .op("MuckAbout", &F::MuckAbout);
}

void FreeRoamingAI::start() {
    health_ = Ref<CharacterHealth>(getComponent<CharacterHealth>());
    if (NavMeshAgent* a = takeWalkers(gameObject(), agent, character))
        placeByAgent(a->enabled());
}

void FreeRoamingAI::update() {
    NavMeshAgent* a = agent.get();
    if (!a || !a->enabled())
        return;
    // The brain hands the walk back when its enemy dies, and may never have taken it.
    if (brainDead()) {
        a->setEnabled(false);
        return;
    }
    if (!a->pathPending())
        MuckAbout();
    if (ThirdPersonController* c = character.get())
        c->Move(a->velocity(), false, false);
}

bool FreeRoamingAI::brainDead() const {
    const CharacterHealth* h = health_.get();
    return h && h->isDead();
}

void FreeRoamingAI::placeByAgent(bool roaming) {
    if (ThirdPersonController* c = character.get())
        c->applyMotion = !roaming;
}

void FreeRoamingAI::MuckAbout() {
    if (NavMeshAgent* a = agent.get())
        wanderWhenResting(*a, {minBoundsPoint_, maxBoundsPoint_, boundsSize_});
}

void FreeRoamingAI::roamingActive(bool active) {
    NavMeshAgent* a = agent.get();
    if (!a || dead_)
        return;
    const bool roaming = active && !brainDead();
    a->setEnabled(roaming);
    placeByAgent(roaming);
}

void FreeRoamingAI::onCollisionEnter(const Collision& collision) {
    if (dead_ || !runOverFasterThan(collision, runOverSpeed))
        return;
    dead_ = true;
    if (auto* pedestrian = getComponent<AICharacterControl>())
        world().destroy(*pedestrian);
    stillBody(gameObject());
    if (Animator* animator = gameObject().getComponentInChildren<Animator>(true))
        animator->setEnabled(false);
    if (NavMeshAgent* a = agent.get())
        world().destroy(*a);
    if (ThirdPersonController* c = character.get())
        c->setEnabled(false);
    ragdollOn(impactVelocity(collision));
    playRandomClip(gameObject(), deathSoundClips, random());
    world().destroy(gameObject(), removeAfterDeath);
}

void FreeRoamingAI::ragdollOn(Vector3 thrown) {
    Transform* root = playerRoot.get();
    if (!root)
        return;
    std::vector<RigidBody*> bodies;
    root->gameObject().getComponentsInChildren(bodies, true);
    for (RigidBody* b : bodies) {
        b->isKinematic = false;
        // Applied after the next step has made the body dynamic.
        b->addForce(thrown, ForceMode::VelocityChange);
    }
    std::vector<Collider*> colliders;
    root->gameObject().getComponentsInChildren(colliders, true);
    for (Collider* c : colliders)
        c->setEnabled(true);
}

} // namespace vyr
