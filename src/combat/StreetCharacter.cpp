#include "combat/StreetCharacter.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace vyr {

namespace {

void measure(const NavMesh& mesh, WanderBounds bounds) {
    Vector3 low, high;
    if (!mesh.bounds(low, high))
        return;
    bounds.minPoint = low;
    bounds.maxPoint = high;
    bounds.size = (high - low).magnitude();
}

} // namespace

bool randomWanderTarget(const NavMesh& mesh, Random& random, WanderBounds bounds, Vector3& target) {
    if (!mesh.hasMesh())
        return false;
    if (bounds.size < 0)
        measure(mesh, bounds);
    if (bounds.size < 0)
        return false;
    const Vector3 low = bounds.minPoint;
    const Vector3 high = bounds.maxPoint;
    const Vector3 drawn{random.range(low.x, high.x), random.range(low.y, high.y),
                        random.range(low.z, high.z)};
    NavMeshHit hit;
    if (!mesh.samplePosition(drawn, hit, bounds.size / 100, 1 << NavMesh::WalkableArea))
        return false;
    target = hit.position;
    return true;
}

NavMeshAgent* takeWalkers(GameObject& character, Ref<NavMeshAgent>& agent,
                          Ref<ThirdPersonController>& controller) {
    if (!agent)
        agent = Ref<NavMeshAgent>(character.getComponentInChildren<NavMeshAgent>(true));
    if (!controller)
        controller = Ref<ThirdPersonController>(character.getComponent<ThirdPersonController>());
    NavMeshAgent* a = agent.get();
    if (a) {
        a->updateRotation = false;
        a->updatePosition = true;
    }
    return a;
}

void wanderWhenResting(NavMeshAgent& agent, WanderBounds bounds) {
    constexpr float restingSpeed = 0.1f;
    if (agent.desiredVelocity().magnitude() >= restingSpeed)
        return;
    const NavMesh* mesh = agent.world().services().get<NavMesh>();
    Vector3 target;
    if (mesh && randomWanderTarget(*mesh, agent.random(), bounds, target))
        agent.setDestination(target);
}

Vector3 impactVelocity(const Collision& collision) {
    // The contact's relative velocity was taken when the step began; adding back this side's
    // own motion leaves the other side's velocity then.
    Vector3 own;
    if (const auto* character = dynamic_cast<const CharacterController*>(collision.thisCollider))
        own = character->velocity();
    return collision.relativeVelocity + own;
}

float impactSpeed(const Collision& collision) {
    return impactVelocity(collision).magnitude();
}

bool runOverFasterThan(const Collision& collision, float speed) {
    return collision.collider && collision.rigidbody &&
           collision.collider->gameObject().compareTag("Vehicle") && impactSpeed(collision) > speed;
}

void stillBody(GameObject& character) {
    if (auto* body = character.getComponent<RigidBody>())
        body->isKinematic = true;
    if (auto* collider = character.getComponent<Collider>())
        collider->isTrigger = true;
}

void playRandomClip(GameObject& character, const std::vector<AudioClipPtr>& clips, Random& random) {
    auto* source = character.getComponent<AudioSource>();
    if (!source || clips.empty())
        return;
    if (const AudioClipPtr& clip = random.pick(clips))
        source->playOneShot(clip);
}

} // namespace vyr
