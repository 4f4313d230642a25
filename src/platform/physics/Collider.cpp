#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace vyr {

Collider::Collider() = default;
Collider::~Collider() = default;

RigidBody* Collider::attachedRigidbody() const {
    return body_;
}

void Collider::onEnable() {
    // Looked up now, while the object is being made, rather than at its first touch, which may
    // come in the middle of the game.
    listeners();
    if (auto* physics = world().services().get<PhysicsWorld>())
        physics->addCollider(*this);
}

void Collider::onDisable() {
    if (physics_)
        physics_->removeCollider(*this);
}

Vector3 Collider::absScale(Vector3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Vector3 Collider::worldScale() const {
    return absScale(transform().lossyScale());
}

void Collider::shapePose(Vector3& position, Quaternion& rotation) const {
    // The centre goes through the whole transform, so scale and rotation move it even for a
    // character, whose shape itself stays upright.
    position = transform().transformPoint(shapeCenter());
    // A character stays upright whatever its object's rotation.
    rotation = isCharacter() ? Quaternion::identity() : transform().rotation();
}

void Collider::rememberState() {
    // Each value stored here has its comparison in stateChanged(). A new property needs both:
    // compared but not stored, it would keep reporting a change; stored but not compared, edits
    // would go unnoticed.
    rememberShapeFields();
    builtLayer_ = gameObject().layer();
    builtTrigger_ = isTrigger;
    builtFriction_ = friction;
    builtBounciness_ = bounciness;
    builtScale_ = worldScale();
    builtLocalPosition_ = transform().localPosition();
    builtLocalRotation_ = transform().localRotation();
    builtLocalScale_ = transform().localScale();
}

bool Collider::stateChanged() const {
    // Values are compared exactly, so even a tiny change in scale or friction counts.
    if (shapeFieldsChanged() || isTrigger != builtTrigger_ || friction != builtFriction_ ||
        bounciness != builtBounciness_ || gameObject().layer() != builtLayer_ ||
        worldScale() != builtScale_)
        return true;
    // A collider on a child of its body moved within the body: the compound must follow.
    return body_ && &body_->gameObject() != &gameObject() &&
           (transform().localPosition() != builtLocalPosition_ ||
            transform().localRotation() != builtLocalRotation_ ||
            transform().localScale() != builtLocalScale_);
}

namespace {
// Changes whenever a component is added to or removed from the object.
size_t componentSignature(const GameObject& object) {
    size_t signature = object.components().size();
    for (const auto& c : object.components())
        signature = signature * 31 + reinterpret_cast<uintptr_t>(c.get());
    // Mixes the count with each component's address, and multiplying by 31 makes the order matter
    // too. Overflow wraps, which is fine because the result is only tested for equality.
    return signature;
}
} // namespace

const std::vector<std::pair<Component*, CollisionListener*>>& Collider::listeners() {
    return findListeners(gameObject(), listenerComponentCount_, listeners_);
}

const std::vector<std::pair<Component*, CollisionListener*>>&
Collider::findListeners(const GameObject& object, size_t& signature,
                        std::vector<std::pair<Component*, CollisionListener*>>& cache) {
    // The caller owns both signature and cache, so one lookup serves different holders. The
    // component scan with its dynamic_casts runs only when the signature differs.
    const size_t now = componentSignature(object);
    if (now != signature) {
        signature = now;
        cache.clear();
        for (const auto& c : object.components())
            if (auto* l = dynamic_cast<CollisionListener*>(c.get()))
                cache.emplace_back(c.get(), l);
    }
    return cache;
}

} // namespace vyr
