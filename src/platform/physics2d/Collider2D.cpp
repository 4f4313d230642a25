/*
 * Keeps one Box2D fixture in step with a collider component. Enabling registers the collider and
 * builds the fixture, either on the nearest live body up the hierarchy or on a static body of its
 * own. Before a step, changed shape settings cause a full rebuild, while material and pose changes
 * are applied in place.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics2d/ContactRecorder2D.h"
#include "platform/physics2d/Physics2DMath.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/RigidBody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

namespace vyr {

using physics2d::toB2;
using physics2d::zRadians;

void Collider2D::onEnable() {
    physics_ = world().services().get<Physics2DWorld>();
    if (!physics_) {
        log::warnOnce("Collider2D without 2D physics",
                      "2D collider on {}: no 2D physics service, the shape touches nothing",
                      gameObject().path());
        return;
    }
    live_ = true;
    physics_->add(*this);
    rebuild();
}

void Collider2D::onDisable() {
    if (!live_)
        return;
    // Detaching comes before physics_ is cleared, since destroying an own body goes through it.
    live_ = false;
    detach();
    physics_->remove(*this);
    physics_ = nullptr;
}

RigidBody2D* Collider2D::findBody() const {
    // The search starts at the collider's own object and passes over a RigidBody2D that has no
    // Box2D body yet, going on to the parents.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject().getComponent<RigidBody2D>(); body && body->body_)
            return body;
    return nullptr;
}

void Collider2D::detach() {
    if (attached_) {
        // When the Box2D body is already gone its fixtures went with it, so the pointer is only
        // dropped.
        if (fixture_ && attached_->body_)
            attached_->body_->DestroyFixture(fixture_);
        auto& list = attached_->colliders_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // Runs after this collider has left the list and its fixture is destroyed, so the mass no
        // longer counts it.
        attached_->refreshMass();
        attached_ = nullptr;
    }
    // Destroying the static body frees its fixture too.
    if (ownBody_)
        physics_->box2d().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    fixture_ = nullptr;
}

void Collider2D::rebuild() {
    detach();
    b2Body* body = nullptr;
    Transform& t = transform();
    if (RigidBody2D* rb = findBody()) {
        attached_ = rb;
        rb->colliders_.push_back(this);
        body = rb->body_;
    } else {
        ownPosition_ = t.position();
        ownRotation_ = t.rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(ownPosition_.x, ownPosition_.y);
        def.angle = zRadians(ownRotation_);
        ownBody_ = physics_->box2d().CreateBody(&def);
        body = ownBody_;
    }
    const Vector3 scale = t.lossyScale();
    const Vector3 centre = t.transformPoint({offset.x, offset.y, 0});
    b2FixtureDef def;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    def.density = 1; // areas weigh the same; the body scales them to its mass
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // The shape is placed in the body's frame, so world values are converted: a collider at 90
    // degrees on a body at 30 is built at 60. The scale loses its sign here, but mirroring still
    // moves the centre through transformPoint.
    fixture_ = createFixture(*body, def, body->GetLocalPoint(b2Vec2(centre.x, centre.y)),
                             zRadians(t.rotation()) - body->GetAngle(),
                             {std::fabs(scale.x), std::fabs(scale.y)});
    // syncBeforeStep compares against these; a stale value would force a rebuild on each step.
    builtOffset_ = offset;
    builtScale_ = scale;
    builtTrigger_ = isTrigger;
    if (attached_)
        attached_->refreshMass();
}

void Collider2D::syncBeforeStep() {
    if (!fixture_)
        return;
    if (offset != builtOffset_ || isTrigger != builtTrigger_ || shapeChanged() ||
        transform().lossyScale() != builtScale_) {
        // Rebuilding destroys the old fixture, which ends its contacts in Box2D, so the hold stays
        // in scope until the new one exists.
        ContactRecorder2D::Hold hold(physics_->contacts());
        rebuild();
        return;
    }
    if (fixture_->GetFriction() != friction)
        fixture_->SetFriction(friction);
    if (fixture_->GetRestitution() != bounciness)
        fixture_->SetRestitution(bounciness);
    if (ownBody_) {
        const Vector3 p = transform().position();
        const Quaternion q = transform().rotation();
        // Only a changed pose is written, leaving resting scenery untouched.
        if (p != ownPosition_ || q != ownRotation_) {
            ownBody_->SetTransform(b2Vec2(p.x, p.y), zRadians(q));
            ownPosition_ = p;
            ownRotation_ = q;
        }
    }
}

} // namespace vyr
