/*
 * Copies every Box2D contact into an Event at once, because the b2Contact is not kept and its
 * objects may be gone before anyone listens. Each event goes to pending_, except that an exit
 * arriving during a Hold goes to held_. There it either cancels against a new begin of the same
 * pair or moves to pending_ in releaseHeld(). dispatch() then empties pending_ batch by batch and
 * presents each event twice, once from either side, with velocity and normals turned to suit the
 * listener.
 */
#include "platform/physics2d/ContactRecorder2D.h"

#include "platform/engine/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/Collision2DListener.h"
#include "platform/physics2d/Physics2DMath.h"
#include "platform/physics2d/RigidBody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

namespace vyr {

using physics2d::fromB2;

namespace {

// The fixture's user data must hold its Collider2D: record() dereferences the result without a
// check.
Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool isSensorContact(const b2Contact& c) {
    return c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor();
}

} // namespace

void ContactRecorder2D::fillSide(const Collider2D& collider, Side& side) {
    side.collider = const_cast<Collider2D*>(&collider);
    RigidBody2D* body = collider.attachedRigidbody();
    side.body = body;
    GameObject& object = collider.gameObject();
    side.object = &object;
    // Left null when body and collider share an object, so that notify() does not tell the same
    // object twice.
    side.bodyObject = body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
    side.tag = object.tag();
}

void ContactRecorder2D::record(b2Contact& contact, Kind kind, Event& out) const {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    out.kind = kind;
    fillSide(*colliderOf(fa), out.a);
    fillSide(*colliderOf(fb), out.b);
    out.pointCount = 0;
    out.normal = {};
    const b2Body* ba = fa->GetBody();
    const b2Body* bb = fb->GetBody();
    // Exits and triggers supply no contact point, so both velocities are taken at a's centre of
    // mass, where a's own spin adds nothing.
    b2Vec2 at = ba->GetWorldCenter();
    if (kind == Kind::CollisionEnter) {
        b2WorldManifold m;
        contact.GetWorldManifold(&m);
        // Box2D makes at most two points per manifold, which is what Event::points can hold.
        out.pointCount = contact.GetManifold()->pointCount;
        out.normal = fromB2(m.normal);
        for (int i = 0; i < out.pointCount; ++i)
            out.points[i] = fromB2(m.points[i]);
        if (out.pointCount > 0)
            at = m.points[0];
    }
    // b minus a: with a falling at (0, -5) onto a resting b this is (0, 5), which deliver() passes
    // to a as it is and to b as (0, -5).
    out.relativeVelocity =
        fromB2(bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at));
}

void ContactRecorder2D::BeginContact(b2Contact* contact) {
    const bool sensor = isSensorContact(*contact);
    Event& e = pending_.emplace_back();
    record(*contact, sensor ? Kind::TriggerEnter : Kind::CollisionEnter, e);
    // The held exit and this begin cancel out, so neither is heard. The search runs even with no
    // Hold alive, since a rebuilt pair touches again during a later step.
    if (int i = findHeld(e); i >= 0) {
        // The pair was only rebuilt: it never stopped touching.
        held_[size_t(i)] = std::move(held_.back());
        held_.pop_back();
        pending_.pop_back();
    }
}

void ContactRecorder2D::EndContact(b2Contact* contact) {
    const bool sensor = isSensorContact(*contact);
    Event& e = holding_ > 0 ? held_.emplace_back() : pending_.emplace_back();
    record(*contact, sensor ? Kind::TriggerExit : Kind::CollisionExit, e);
    e.heldSteps = 0;
}

// Fixtures may come back as A and B in the other order, so both orders match. The kind must match
// too: a collider that turned into a sensor while rebuilding is reported as an exit and a trigger
// enter.
int ContactRecorder2D::findHeld(const Event& e) const {
    const Kind exitKind = e.kind == Kind::TriggerEnter ? Kind::TriggerExit : Kind::CollisionExit;
    for (size_t i = 0; i < held_.size(); ++i) {
        const Event& h = held_[i];
        if (h.kind != exitKind)
            continue;
        const bool same = (h.a.collider == e.a.collider && h.b.collider == e.b.collider) ||
                          (h.a.collider == e.b.collider && h.b.collider == e.a.collider);
        if (same)
            return int(i);
    }
    return -1;
}

void ContactRecorder2D::releaseHeld() {
    // In order, keeping the ones still waiting in theirs.
    size_t kept = 0;
    for (size_t i = 0; i < held_.size(); ++i) {
        // An exit held just before step 1 counts 1 after it and 2 after step 2, when it is
        // released; a begin during either step has already removed it.
        if (++held_[i].heldSteps >= 2) {
            pending_.push_back(std::move(held_[i]));
            continue;
        }
        if (kept != i)
            held_[kept] = std::move(held_[i]);
        ++kept;
    }
    held_.resize(kept);
}

// holding_ stays as it is, because each living Hold lowers it in its own destructor.
void ContactRecorder2D::clear() {
    pending_.clear();
    held_.clear();
}

void ContactRecorder2D::dispatch() {
    // A listener that destroys or reshapes things makes more events; they are heard in turn.
    while (!pending_.empty()) {
        // Listeners append to pending_ while this batch is walked, so the swap keeps the loop's
        // vector unchanged.
        dispatching_.swap(pending_);
        for (const Event& e : dispatching_) {
            deliver(e, e.a, e.b, true);
            deliver(e, e.b, e.a, false);
        }
        // Must happen before the next swap, or delivered events would return to pending_ and be
        // heard again.
        dispatching_.clear();
    }
}

void ContactRecorder2D::deliver(const Event& e, const Side& self, const Side& other, bool selfIsA) {
    GameObject* object = self.object.get();
    GameObject* bodyObject = self.bodyObject.get();
    if (!object && !bodyObject)
        return;
    Collision2D c;
    c.collider = other.collider.get();
    c.rigidbody = other.body.get();
    c.gameObject = other.object.get();
    // A view into the event's own copy of the tag, which lasts until the batch is cleared.
    c.tag = other.tag;
    c.ownCollider = self.collider.get();
    c.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    c.contactCount = e.pointCount;
    // The manifold's normal points from a to b; each listener gets it pointing at itself.
    const Vector2 normal = selfIsA ? -e.normal : e.normal;
    for (int i = 0; i < e.pointCount; ++i)
        c.contacts[i] = {e.points[i], normal};
    notify(object, e.kind, c);
    notify(bodyObject, e.kind, c);
}

void ContactRecorder2D::notify(GameObject* object, Kind kind, const Collision2D& c) {
    if (!object)
        return;
    // By index: a listener may add components while it hears the event.
    const auto& components = object->components();
    // Size and life are checked again on each pass, since the previous listener may have changed
    // either.
    for (size_t i = 0; i < components.size() && object->alive(); ++i) {
        Component* component = components[i].get();
        if (!component->alive())
            continue;
        // A cross-cast: Component and Collision2DListener are separate bases, and components that
        // lack the second give null.
        auto* listener = dynamic_cast<Collision2DListener*>(component);
        if (!listener)
            continue;
        switch (kind) {
        case Kind::CollisionEnter: listener->onCollisionEnter2D(c); break;
        case Kind::CollisionExit: listener->onCollisionExit2D(c); break;
        case Kind::TriggerEnter: listener->onTriggerEnter2D(c); break;
        case Kind::TriggerExit: listener->onTriggerExit2D(c); break;
        }
    }
}

} // namespace vyr
