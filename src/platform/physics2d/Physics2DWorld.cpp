/*
 * Owns the Box2D world and its contact recorder and drives both once per fixed step: settings and
 * poses go in, Box2D steps, held exits age, poses come out. Listeners are called separately, from
 * dispatchPhysicsCallbacks(). Bodies and colliders are listed by raw pointer and point back here,
 * so each side must clear its link before it goes.
 */
#include "platform/physics2d/Physics2DWorld.h"

#include "platform/engine/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/ContactRecorder2D.h"
#include "platform/physics2d/Physics2DMath.h"
#include "platform/physics2d/RigidBody2D.h"

#include <box2d/b2_world.h>

#include <algorithm>

namespace vyr {

using physics2d::fromB2;
using physics2d::toB2;

Physics2DWorld::Physics2DWorld(World& world)
    : world_(world)
    , box2d_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f)))
    , contacts_(std::make_unique<ContactRecorder2D>()) {
    box2d_->SetContactListener(contacts_.get());
    world_.addSystem(this);
    world_.services().set<Physics2DWorld>(this);
}

// contacts_ is declared after box2d_ and therefore destroyed first, so Box2D has to let go of the
// listener beforehand. Box2D's own bodies and fixtures are freed with the b2World, which is why
// the links are only nulled here.
Physics2DWorld::~Physics2DWorld() {
    // Components outlive the service in a test or at shutdown: they must not reach a dead world.
    box2d_->SetContactListener(nullptr);
    for (Collider2D* c : colliders_) {
        c->physics_ = nullptr;
        c->live_ = false;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
    }
    for (RigidBody2D* b : bodies_) {
        b->physics_ = nullptr;
        b->body_ = nullptr;
        b->colliders_.clear();
    }
    contacts_->clear();
    // Another physics world may have taken the service slot since; its entry is left alone.
    if (world_.services().get<Physics2DWorld>() == this)
        world_.services().set<Physics2DWorld>(nullptr);
    world_.removeSystem(this);
}

Vector2 Physics2DWorld::gravity() const {
    return fromB2(box2d_->GetGravity());
}

void Physics2DWorld::setGravity(Vector2 g) {
    box2d_->SetGravity(toB2(g));
}

void Physics2DWorld::physicsStep(float fixedDeltaTime) {
    // Bodies first, so a collider rebuilt below is placed against its body's current pose.
    for (RigidBody2D* b : bodies_)
        b->beforeStep();
    for (Collider2D* c : colliders_)
        c->syncBeforeStep();
    box2d_->Step(fixedDeltaTime, velocityIterations, positionIterations);
    // After the step, so that a pair touching again in it cancels its held exit before that exit
    // ages.
    contacts_->releaseHeld();
    for (RigidBody2D* b : bodies_)
        b->afterStep();
}

void Physics2DWorld::dispatchPhysicsCallbacks() {
    contacts_->dispatch();
}

// An unlisted body is ignored, and erasing in place keeps the others in stepping order.
void Physics2DWorld::remove(RigidBody2D& body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (it != bodies_.end())
        bodies_.erase(it);
}

void Physics2DWorld::remove(Collider2D& collider) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &collider);
    if (it != colliders_.end())
        colliders_.erase(it);
}

} // namespace vyr
