/*
 * Keeps a b2Body in agreement with the component's fields and its object's transform. onEnable()
 * creates the body and gathers its colliders; beforeStep() then sends whatever game code changed,
 * and afterStep() writes the simulated pose back. The applied values and the last pose are the
 * memory that tells a change by game code from this class's own writes, so each write must update
 * them. Without a physics service body_ stays null, setters do nothing and getters answer with
 * zero or the transform's pose.
 */
#include "platform/physics2d/RigidBody2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/ContactRecorder2D.h"
#include "platform/physics2d/Physics2DMath.h"
#include "platform/physics2d/Physics2DWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

namespace vyr {

using physics2d::fromB2;
using physics2d::fromZRadians;
using physics2d::toB2;
using physics2d::zRadians;

namespace {

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    }
    // Reached only by a value outside the enumeration, which is treated as dynamic.
    return b2_dynamicBody;
}

} // namespace

void RigidBody2D::reflect(TypeBuilder<RigidBody2D>& t) {
    t.field("bodyType", &RigidBody2D::bodyType)
        .field("mass", &RigidBody2D::mass)
        .field("gravityScale", &RigidBody2D::gravityScale)
        .field("linearDrag", &RigidBody2D::linearDrag)
        .field("angularDrag", &RigidBody2D::angularDrag)
        .field("freezePositionX", &RigidBody2D::freezePositionX)
        .field("freezePositionY", &RigidBody2D::freezePositionY)
        .field("freezeRotation", &RigidBody2D::freezeRotation);
}

void RigidBody2D::onEnable() {
    physics_ = world().services().get<Physics2DWorld>();
    if (!physics_) {
        log::warnOnce("RigidBody2D without 2D physics",
                      "RigidBody2D on {}: no 2D physics service, the body stays still",
                      gameObject().path());
        return;
    }
    const Vector3 p = transform().position();
    b2BodyDef def;
    def.type = toB2(bodyType);
    def.position.Set(p.x, p.y);
    def.angle = zRadians(transform().rotation());
    def.gravityScale = gravityScale;
    def.linearDamping = linearDrag;
    def.angularDamping = angularDrag;
    def.fixedRotation = freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics_->box2d().CreateBody(&def);
    // These match what the definition just gave Box2D, so the first pushSettings() finds only
    // later changes.
    appliedType_ = bodyType;
    appliedMass_ = mass;
    appliedGravityScale_ = gravityScale;
    appliedLinearDrag_ = linearDrag;
    appliedAngularDrag_ = angularDrag;
    appliedFreezeRotation_ = freezeRotation;
    // Without this the first beforeStep() would take the starting pose for a move by game code.
    rememberPose();
    physics_->add(*this);

    // Colliders that woke before this body (or stood alone) now belong to it.
    std::vector<Collider2D*> found;
    gameObject().getComponentsInChildren(found);
    // Rebuilding a collider that is already touching something ends its contacts; the hold keeps
    // that from being heard as an exit and a new enter.
    ContactRecorder2D::Hold hold(physics_->contacts());
    for (Collider2D* c : found)
        if (c->live_ && c->findBody() == this)
            c->rebuild();
    // Once, after the last rebuild, since the mass is spread over the complete set of shapes.
    refreshMass();
}

void RigidBody2D::onDisable() {
    // Null when no service was found or when the physics world went first and cleared the links;
    // either way nothing is left to release.
    if (!body_)
        return;
    std::vector<Collider2D*> attached;
    attached.swap(colliders_);
    // Before DestroyBody, which frees the body's fixtures along with it.
    for (Collider2D* c : attached)
        c->detach();
    physics_->box2d().DestroyBody(body_);
    body_ = nullptr;
    physics_->remove(*this);
    // Still-live colliders fall back to a body above, or stand alone.
    for (Collider2D* c : attached)
        if (c->live_)
            c->rebuild();
    // Last, because the removal above still goes through it.
    physics_ = nullptr;
}

void RigidBody2D::rememberPose() {
    lastPosition_ = transform().position();
    lastRotation_ = transform().rotation();
}

void RigidBody2D::pushSettings() {
    if (bodyType != appliedType_) {
        // Box2D drops the body's contacts on a type change; touching again is no new touch.
        ContactRecorder2D::Hold hold(physics_->contacts());
        body_->SetType(toB2(bodyType));
        appliedType_ = bodyType;
        // SetType has Box2D work out the mass from area again, so the configured mass must be put
        // back.
        refreshMass();
    }
    if (gravityScale != appliedGravityScale_) {
        body_->SetGravityScale(gravityScale);
        appliedGravityScale_ = gravityScale;
        // A sleeping body is not simulated and would ignore its new gravity. Damping needs no such
        // wake, as a sleeping body has no velocity to damp.
        body_->SetAwake(true);
    }
    if (linearDrag != appliedLinearDrag_) {
        body_->SetLinearDamping(linearDrag);
        appliedLinearDrag_ = linearDrag;
    }
    if (angularDrag != appliedAngularDrag_) {
        body_->SetAngularDamping(angularDrag);
        appliedAngularDrag_ = angularDrag;
    }
    if (freezeRotation != appliedFreezeRotation_) {
        body_->SetFixedRotation(freezeRotation);
        appliedFreezeRotation_ = freezeRotation;
        // SetFixedRotation also resets the mass to the one derived from area.
        refreshMass();
    }
    if (mass != appliedMass_) {
        appliedMass_ = mass;
        refreshMass();
    }
}

void RigidBody2D::refreshMass() {
    if (!body_)
        return;
    // Starts from the shapes' own mass, centre and inertia, so colliders added or removed since
    // the last call are counted.
    body_->ResetMassData();
    if (body_->GetType() != b2_dynamicBody)
        return;
    b2MassData m;
    body_->GetMassData(&m);
    // The floor matters because SetMassData turns a mass of zero or less into 1 kg.
    const float target = mass > 1e-6f ? mass : 1e-6f;
    // I about the body origin is I about the centre plus m·|c|²: scale the first, redo the second.
    const float offCentre = b2Dot(m.center, m.center);
    const float centreInertia = m.I - m.mass * offCentre;
    // A body with no collider area has no mass to divide by, so its inertia is left unscaled.
    const float k = m.mass > 0 ? target / m.mass : 1.0f;
    m.I = centreInertia * k + target * offCentre;
    m.mass = target;
    body_->SetMassData(&m);
}

void RigidBody2D::beforeStep() {
    pushSettings();
    const Vector3 p = transform().position();
    const Quaternion q = transform().rotation();
    if (p != lastPosition_ || q != lastRotation_) {
        // Game code moved the object: the body jumps there.
        body_->SetTransform(b2Vec2(p.x, p.y), zRadians(q));
        // SetTransform does not wake a body; one moved while asleep would hang where it was put.
        body_->SetAwake(true);
        lastPosition_ = p;
        lastRotation_ = q;
    }
    if (freezePositionX || freezePositionY) {
        // Taken after any teleport, so game code can still move a frozen body and the new place is
        // the one held.
        frozenAt_ = fromB2(body_->GetPosition());
        b2Vec2 v = body_->GetLinearVelocity();
        if (freezePositionX)
            v.x = 0;
        if (freezePositionY)
            v.y = 0;
        body_->SetLinearVelocity(v);
    }
}

void RigidBody2D::afterStep() {
    if (freezePositionX || freezePositionY) {
        // Contacts may have pushed along a frozen axis during the solve: put it back.
        b2Vec2 p = body_->GetPosition();
        b2Vec2 v = body_->GetLinearVelocity();
        if (freezePositionX) {
            p.x = frozenAt_.x;
            v.x = 0;
        }
        if (freezePositionY) {
            p.y = frozenAt_.y;
            v.y = 0;
        }
        // Skipped when nothing was pushed, sparing Box2D an update of the body's shapes in its
        // broad phase.
        if (p != body_->GetPosition())
            body_->SetTransform(p, body_->GetAngle());
        body_->SetLinearVelocity(v);
    }
    // A static or sleeping body leaves the transform and the remembered pose untouched.
    if (body_->GetType() == b2_staticBody || !body_->IsAwake())
        return;
    const b2Vec2 p = body_->GetPosition();
    Transform& t = transform();
    // Depth is the transform's own, so z is carried over; the rotation is replaced by a pure turn
    // about z.
    t.setPositionAndRotation({p.x, p.y, t.position().z}, fromZRadians(body_->GetAngle()));
    // Read back: a parent's transform may round what we wrote, and that is no move by game code.
    rememberPose();
}

Vector2 RigidBody2D::velocity() const {
    return body_ ? fromB2(body_->GetLinearVelocity()) : Vector2{};
}

void RigidBody2D::setVelocity(Vector2 v) {
    if (body_)
        body_->SetLinearVelocity(toB2(v));
}

float RigidBody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * mathf::Rad2Deg : 0.0f;
}

// Box2D spins in radians, so 180 degrees per second goes in as about 3.14.
void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    if (body_)
        body_->SetAngularVelocity(degreesPerSecond * mathf::Deg2Rad);
}

// While a body exists its pose wins, so a transform just moved by game code shows here only after
// the next beforeStep().
Vector2 RigidBody2D::position() const {
    if (body_)
        return fromB2(body_->GetPosition());
    const Vector3 p = transform().position();
    return {p.x, p.y};
}

// Box2D does not wrap the angle: a body that has spun one and a half turns from zero reads 540.
// The transform's answer stays within -360 to 360.
float RigidBody2D::rotation() const {
    return (body_ ? body_->GetAngle() : zRadians(transform().rotation())) * mathf::Rad2Deg;
}

// The true arguments wake a sleeping body. Box2D ignores both calls on a body that is not dynamic,
// and without a body the force is dropped, not kept for later.
void RigidBody2D::addForce(Vector2 force, ForceMode2D mode) {
    if (!body_)
        return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(toB2(force), true);
    else
        body_->ApplyForceToCenter(toB2(force), true);
}

bool RigidBody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

} // namespace vyr
