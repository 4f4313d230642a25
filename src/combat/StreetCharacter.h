#pragma once
// What the city's people share, whichever brain walks them: the wander target drawn over the
// whole navigation mesh, the crash speed of a vehicle that runs one over, and the steps that turn
// a living character into a body that no longer walks or blocks.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

namespace vyr {

class GameObject;
class NavMesh;
class NavMeshAgent;
class Random;
class ThirdPersonController;
struct Collision;

// The box around the walkable city and its diagonal; a negative size is not measured yet.
struct WanderBounds {
    Vector3& minPoint;
    Vector3& maxPoint;
    float& size;
};

// A random point of the mesh's box snapped onto plain walkable ground within a hundredth of the
// box's diagonal. The box is the mesh's own (NavMesh::bounds), taken the first time. False (nothing
// to walk to this time) without a mesh or when the drawn point lies off the ground.
bool randomWanderTarget(const NavMesh& mesh, Random& random, WanderBounds bounds, Vector3& target);

// Finds, where not set, the agent in the character's children and its walking controller; the
// agent then places the character but leaves its turning to the controller. The agent, or null.
NavMeshAgent* takeWalkers(GameObject& character, Ref<NavMeshAgent>& agent,
                          Ref<ThirdPersonController>& controller);

// Sends an agent that has come to rest (slower than 0.1 m/s) to a new wander target.
void wanderWhenResting(NavMeshAgent& agent, WanderBounds bounds);

// How the other side of a contact came in: its body's velocity when the step began, not after
// the bounce the contact itself caused.
Vector3 impactVelocity(const Collision& collision);
float impactSpeed(const Collision& collision);

// A body tagged "Vehicle" came in faster than `speed` (m/s).
bool runOverFasterThan(const Collision& collision, float speed);

// The body on `character` stops taking part: its rigid body turns kinematic and its collider a
// trigger, so nothing trips over the dying character.
void stillBody(GameObject& character);

// One of `clips` at random on the character's audio source, if it has both.
void playRandomClip(GameObject& character, const std::vector<AudioClipPtr>& clips, Random& random);

} // namespace vyr
