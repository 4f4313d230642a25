#include "platform/kits/shooter/ProjectileControl.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ProjectileHitReceiver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace vyr {

void ProjectileControl::reflect(TypeBuilder<ProjectileControl>& t) {
    t.field("shooterTransform", &ProjectileControl::shooterTransform)
        .field("ignoreTags", &ProjectileControl::ignoreTags)
        .field("hitLayer", &ProjectileControl::hitLayer)
        .field("damageSender", &ProjectileControl::damageSender)
        .field("startPosition", &ProjectileControl::startPosition)
        .field("dropOffStart", &ProjectileControl::dropOffStart)
        .field("dropOffEnd", &ProjectileControl::dropOffEnd)
        .field("minDamage", &ProjectileControl::minDamage)
        .field("maxDamage", &ProjectileControl::maxDamage)
        .field("speed", &ProjectileControl::speed)
        .field("lifeTime", &ProjectileControl::lifeTime)
        .field("hitEffect", &ProjectileControl::hitEffect)
        .state("hasHit", &ProjectileControl::hasHit_);
}

int ProjectileControl::damageAt(float distance) const {
    // Checked in this order so that a drop-off end at or before its start is a plain step.
    if (distance <= dropOffStart)
        return maxDamage;
    if (distance >= dropOffEnd)
        return minDamage;
    // Only a distance strictly between start and end gets here, so the divisor is above zero. With
    // the default values 20 m gives a share of 0.5 and 15 points, 26 m a share of 0.8 and 12
    // points.
    const float share = (distance - dropOffStart) / (dropOffEnd - dropOffStart);
    return mathf::roundToInt(mathf::lerp(float(maxDamage), float(minDamage), share));
}

void ProjectileControl::awake() {
    body_ = getComponent<RigidBody>();
    startPosition = transform().position();
    velocity_ = transform().forward() * speed;
    // Booked at the start, so a shot that meets nothing still goes away; a strike asks for removal
    // sooner.
    world().destroy(gameObject(), lifeTime);
}

void ProjectileControl::launch(Vector3 velocity) {
    if (body_)
        body_->setVelocity(velocity);
    else
        velocity_ = velocity;
}

void ProjectileControl::fixedUpdate() {
    if (hasHit_)
        return;
    const float dt = time().deltaTime();
    const Vector3 velocity = body_ ? body_->velocity() : velocity_;
    const Vector3 from = transform().position();
    const float length = velocity.magnitude() * dt;
    PhysicsWorld* physics = world().services().get<PhysicsWorld>();
    if (physics && !startChecked_) {
        // Fired from inside something (a tank's muzzle pushed into a wall): a ray finds no face
        // from within a solid, so the first look is whether the start lies in one.
        startChecked_ = true;
        constexpr float startProbeRadius = 0.05f; // m
        physics->overlapSphere(from, startProbeRadius, overlaps_, hitLayer);
        for (Collider* c : overlaps_) {
            if (c && !ignores(*c)) {
                RaycastHit inside;
                inside.point = from;
                inside.collider = c;
                inside.rigidbody = c->attachedRigidbody();
                strike(inside, velocity);
                return;
            }
        }
    }
    if (physics && length > 1e-6f) {
        const Vector3 direction = velocity / velocity.magnitude();
        // A little past the stretch: a face exactly where this step ends would otherwise be
        // missed twice, by this ray at its very end and by the next one starting on it.
        constexpr float reachPastStep = 0.01f; // m
        // And from a little behind: Bullet's ray test misses a box face a couple of centimetres
        // from the ray's start, so a shell whose step began just above the ground flew through
        // it. Whatever lies in the stretch behind was missed by the last step's look; never
        // behind the start, where the shooter's neighbours stand.
        constexpr float longestLookBack = 1; // m
        const float lookBack = std::min(longestLookBack, Vector3::distance(from, startPosition));
        physics->raycastAll(from - direction * lookBack, direction,
                            lookBack + length + reachPastStep, hits_, hitLayer);
        for (const RaycastHit& hit : hits_) {
            if (hit.collider && !ignores(*hit.collider)) {
                strike(hit, velocity);
                return;
            }
        }
    }
    if (!body_)
        transform().setPosition(from + velocity_ * dt);
}

bool ProjectileControl::ignores(const Collider& c) const {
    const Transform& t = c.transform();
    // The ray starts at the projectile's own position, where its own colliders would be the first
    // thing in the way.
    if (t.isChildOf(transform()))
        return true;
    // An empty shooter reference exempts nobody, and the tags alone decide.
    if (const Transform* shooter = shooterTransform.get(); shooter && t.isChildOf(*shooter))
        return true;
    const std::string& tag = c.gameObject().tag();
    return std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end();
}

void ProjectileControl::strike(const RaycastHit& hit, Vector3 velocity) {
    hasHit_ = true;
    // A shell struck before its launch flies along its own forward.
    const Vector3 direction =
        velocity.sqrMagnitude() > 0 ? velocity.normalized() : transform().forward();
    const int damage = damageAt(Vector3::distance(startPosition, hit.point));
    GameObject& target = hit.collider->gameObject();

    // The game's reactions, chosen by the tag of what was hit. Gathered first: a reaction may
    // add or remove components of the object.
    const bool base = target.compareTag("EnemyBase");
    const bool human = target.compareTag("Human");
    if (base || human) {
        components_.clear();
        receivers_.clear();
        target.getComponents(components_);
        for (Component* c : components_)
            if (auto* r = dynamic_cast<ProjectileHitReceiver*>(c))
                receivers_.push_back(r);
        for (ProjectileHitReceiver* r : receivers_) {
            if (base)
                r->destroyEnemyBase();
            else
                r->OnBulletEffect(damage, direction);
        }
    }
    if (CharacterHealth* health = target.getComponentInParent<CharacterHealth>())
        health->TakeDamage(float(damage));
    // A struck body (a car, a crate) takes the projectile's momentum where it was hit: a tank
    // shell shoves a car, a bullet barely moves it. A projectile without a body has no mass.
    if (RigidBody* struck = hit.collider->attachedRigidbody();
        struck && body_ && !struck->isKinematic)
        struck->addForceAtPosition(velocity * body_->mass, hit.point, ForceMode::Impulse);

    if (const Template* effect = hitEffect.get()) {
        if (GameObject* e = world().instantiate(*effect, hit.point, Quaternion::identity()))
            world().destroy(*e, 2.0f);
    }
    world().destroy(gameObject());
}

} // namespace vyr
