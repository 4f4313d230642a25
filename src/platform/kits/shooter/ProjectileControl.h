#pragma once
// A bullet or shell in flight: each physics step it looks along its next stretch, and the first
// collider there that it may hit hears the reaction its tag names, a kit character loses the
// damage (falling off with the distance flown), a struck body takes its momentum, and the
// projectile is removed.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <string>
#include <vector>

namespace vyr {

class Collider;
class ProjectileHitReceiver;
class RigidBody;
class Transform;

class ProjectileControl : public Component {
public:
    static void reflect(TypeBuilder<ProjectileControl>& t);

    Ref<Transform> shooterTransform;              // who fired: its colliders are never hit
    std::vector<std::string> ignoreTags;          // colliders with these tags are flown through
    LayerMask hitLayer = LayerMask::everything(); // layers the projectile can hit
    Ref<Transform> damageSender;                  // reported as the attacker of what is hit
    Vector3 startPosition;   // where the flight began (world, metres); damage falls
                             // off with the distance from here
    float dropOffStart = 10; // metres of flight dealt maxDamage
    float dropOffEnd = 30;   // metres from which on only minDamage is dealt
    int minDamage = 10;      // points at and beyond dropOffEnd
    int maxDamage = 20;      // points up to dropOffStart
    float speed = 0;         // m/s along its forward, for a projectile without a rigid body
    float lifeTime = 5;      // seconds until a projectile that hit nothing is removed
    TemplateRef hitEffect;   // placed where it strikes, removed 2 s later; may be empty

    // Points dealt after `distance` metres of flight: maxDamage up to dropOffStart, falling in a
    // straight line to minDamage at dropOffEnd, minDamage beyond.
    int damageAt(float distance) const;
    // Sets off at `velocity` (m/s, world): the rigid body's velocity, or its own.
    void launch(Vector3 velocity);

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    bool ignores(const Collider& c) const;
    void strike(const RaycastHit& hit, Vector3 velocity); // m/s, world

    RigidBody* body_ = nullptr;                     // moves the projectile when present
    Vector3 velocity_;                              // m/s, the flight without a body
    bool hasHit_ = false;                           // struck something; removal is pending
    bool startChecked_ = false;                     // looked whether it starts inside a solid
    std::vector<RaycastHit> hits_;                  // reused by every look ahead
    std::vector<Collider*> overlaps_;               // reused: what its start point lies in
    std::vector<Component*> components_;            // reused: the struck object's components
    std::vector<ProjectileHitReceiver*> receivers_; // reused: those of them that react to shots
};

} // namespace vyr
