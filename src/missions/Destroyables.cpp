/*
 * Breaks a wreck apart as soon as the component starts, in two passes over the same list of parts.
 * The first pass turns parts without a rigid body into loose ones; the second pushes whatever has
 * a body and schedules its removal. Pushing waits until all parts have been prepared.
 */
#include "missions/Destroyables.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace vyr {

void Destroyables::reflect(TypeBuilder<Destroyables>& t) {
    t.field("ExplosionEffect", &Destroyables::ExplosionEffect)
        .field("BodyParts", &Destroyables::BodyParts)
        .field("upwardsModifier", &Destroyables::upwardsModifier)
        .field("forceMode", &Destroyables::forceMode)
        .field("ForceApplied", &Destroyables::ForceApplied)
        .field("Radius", &Destroyables::Radius)
        .op("ApplyExplosion", &Destroyables::applyConfiguredExplosion);
}

void Destroyables::start() {
    ApplyExplosion(ForceApplied, Radius);
}

void Destroyables::ApplyExplosion(float force, float radius) {
    for (const Ref<GameObject>& ref : BodyParts) {
        GameObject* part = ref.get();
        if (!part) {
            log::warnOnce("Destroyables.BodyParts", "Destroyables: \"{}\" has an empty body part",
                          gameObject().name());
            continue;
        }
        // A part that already has a body keeps its parent and gets no effect or collider here, but
        // the second pass still pushes it.
        if (part->getComponent<RigidBody>())
            continue;
        part->addComponent<RigidBody>();
        Transform& t = part->transform();
        // The effect gets the part as its parent, so it flies along with it.
        if (const Template* effect = ExplosionEffect.get())
            world().instantiate(*effect, t.position(), t.rotation(), &t);
        t.setParent(nullptr);
        part->addComponent<BoxCollider>();
    }
    // With the wreck at height 10 the blast is centred at height 8, so parts above are thrown
    // upwards.
    const Vector3 centre = transform().position() - Vector3{0, blastDepth, 0};
    for (const Ref<GameObject>& ref : BodyParts) {
        GameObject* part = ref.get();
        RigidBody* body = part ? part->getComponent<RigidBody>() : nullptr;
        if (!body)
            continue;
        body->addExplosionForce(force, centre, radius, upwardsModifier, forceMode);
        world().destroy(*part, partLifetime);
    }
}

} // namespace vyr
