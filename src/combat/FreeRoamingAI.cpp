#include "combat/FreeRoamingAI.h"

#include "combat/AICharacterControl.h"
#include "combat/StreetCharacter.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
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
    takeWalkers(gameObject(), agent, character);
}

void FreeRoamingAI::update() {
    NavMeshAgent* a = agent.get();
    if (a && a->enabled() && !a->pathPending())
        MuckAbout();
}

void FreeRoamingAI::MuckAbout() {
    if (NavMeshAgent* a = agent.get())
        wanderWhenResting(*a, {minBoundsPoint_, maxBoundsPoint_, boundsSize_});
}

void FreeRoamingAI::roamingActive(bool active) {
    if (NavMeshAgent* a = agent.get(); a && !dead_)
        a->setEnabled(active);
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
    ragdollOn();
    playRandomClip(gameObject(), deathSoundClips, random());
    world().destroy(gameObject(), removeAfterDeath);
}

void FreeRoamingAI::ragdollOn() {
    Transform* root = playerRoot.get();
    if (!root)
        return;
    std::vector<RigidBody*> bodies;
    root->gameObject().getComponentsInChildren(bodies, true);
    for (RigidBody* b : bodies)
        b->isKinematic = false;
    std::vector<Collider*> colliders;
    root->gameObject().getComponentsInChildren(colliders, true);
    for (Collider* c : colliders)
        c->setEnabled(true);
}

} // namespace vyr
