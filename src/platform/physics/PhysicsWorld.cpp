#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletRays.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace vyr {

namespace {

// Fixed scenery: static and not kinematic. Bullet marks zero-mass bodies static even when they
// are kinematic.
bool isFixed(const btCollisionObject* o) {
    return (o->getCollisionFlags() &
            (btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT)) ==
           btCollisionObject::CF_STATIC_OBJECT;
}

bool isTriggerObject(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The smaller id goes into the high half, so both orders give one key: ids 7 and 3 make (3 << 32)
// | 7 either way. Sorting by key therefore sorts by the lower id first.
uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

constexpr float infiniteRay = 100000.0f; // metres: what a ray of infinite length is cut to

} // namespace

// Decides which broadphase pairs Bullet looks at: the layer matrix, never two pieces of fixed
// scenery, never two parts of one body.
struct PhysicsWorld::OverlapFilter : public btOverlapFilterCallback {
    explicit OverlapFilter(const PhysicsWorld& w)
        : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both sides must accept each other; one refusing mask is enough to drop the pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (isFixed(o0) && isFixed(o1))
            return false;
        // Two missing bodies must not count as the same body, or a character, which has none,
        // would never meet scenery. A body's trigger object resolves to that body through its
        // collider, so it does not report its own body's solids.
        const RigidBody* b0 = world.bodyOf(o0);
        return !b0 || b0 != world.bodyOf(o1);
    }
    const PhysicsWorld& world;
};

// Touching pairs the contact lists hold before they first grow.
constexpr size_t contactsReserved = 512;

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world) {
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get());
    dynamics_->setGravity(toBt(gravity_));
    // Sleeping bodies and scenery keep their boxes; moved scenery updates its own.
    dynamics_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<OverlapFilter>(*this);
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // The touch lists are sized for a busy street up front: a crowd reaching a new peak of
    // touches mid-game would otherwise grow them inside a frame.
    for (std::vector<Pair>* pairs : {&found_, &active_, &exiting_})
        pairs->reserve(contactsReserved);
    for (std::vector<Detail>* details : {&foundDetails_, &activeDetails_, &exitingDetails_})
        details->reserve(contactsReserved);
    events_.reserve(2 * contactsReserved);
    querySphere_ = std::make_unique<btSphereShape>(1.0f);
    queryObject_ = std::make_unique<btCollisionObject>();
    queryObject_->setCollisionShape(querySphere_.get());
    refreshFilters();

    world_.addSystem(this);
    world_.services().set<PhysicsWorld>(this);
    // Take in what is already running (a physics world made after the scene loaded).
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    world_.findObjectsOfType(bodies);
    world_.findObjectsOfType(colliders);
    world_.findObjectsOfType(joints);
    for (RigidBody* b : bodies)
        if (b->isActiveAndEnabled())
            addBody(*b);
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled() && !c->physics_)
            addCollider(*c);
    for (Joint* j : joints)
        if (j->isActiveAndEnabled() && !j->physics_)
            addJoint(*j);
}

PhysicsWorld::~PhysicsWorld() {
    for (Joint* j : joints_) {
        j->drop();
        j->physics_ = nullptr;
    }
    joints_.clear();
    for (RigidBody* b : bodies_) {
        b->destroyBullet();
        b->physics_ = nullptr;
    }
    for (Collider* c : colliders_) {
        destroyStandalone(*c);
        c->shape_.reset();
        c->physics_ = nullptr;
        c->body_ = nullptr;
    }
    for (RigidBody* b : bodies_)
        b->colliders_.clear();
    if (world_.services().get<PhysicsWorld>() == this)
        world_.services().set<PhysicsWorld>(nullptr);
    world_.removeSystem(this);
}

void PhysicsWorld::setGravity(Vector3 g) {
    gravity_ = g;
    dynamics_->setGravity(toBt(g));
}

RigidBody* PhysicsWorld::bodyOf(const btCollisionObject* object) const {
    if (!object)
        return nullptr;
    switch (ObjectKind(object->getUserIndex())) {
    case ObjectKind::Body: return static_cast<RigidBody*>(object->getUserPointer());
    case ObjectKind::Standalone: return static_cast<Collider*>(object->getUserPointer())->body_;
    }
    return nullptr;
}

// Finds the collider behind a Bullet hit. A body without a compound has a single shape, so the
// child index is ignored; with a compound, child 1 means solids_[1], and -1 or an index past the
// end gives null.
Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object)
        return nullptr;
    switch (ObjectKind(object->getUserIndex())) {
    case ObjectKind::Standalone: return static_cast<Collider*>(object->getUserPointer());
    case ObjectKind::Body: {
        auto* body = static_cast<RigidBody*>(object->getUserPointer());
        if (body->solids_.empty())
            return nullptr;
        if (!body->compound_)
            return body->solids_.front();
        return childIndex >= 0 && size_t(childIndex) < body->solids_.size()
                   ? body->solids_[size_t(childIndex)]
                   : nullptr;
    }
    }
    return nullptr;
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    return world_.settings().layersCollide(layerA, layerB);
}

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
    world_.settings().setLayersCollide(layerA, layerB, collide);
}

// --- registration ------------------------------------------------------------------------------

RigidBody* PhysicsWorld::liveBodyAbove(const Collider& c, const PhysicsWorld& physics) {
    // Walks up from the collider's own object, so the nearest registered body wins. Bodies whose
    // physics_ is not this world are passed over, which is how a body being removed drops out of
    // the search.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->gameObject().components())
            if (auto* b = dynamic_cast<RigidBody*>(comp.get()); b && b->physics_ == &physics)
                return b;
    return nullptr;
}

// Registers a collider without building anything; the Bullet object appears at the next flush. Ids
// grow with registration and fix which collider becomes side a of a pair.
void PhysicsWorld::addCollider(Collider& c) {
    assert(!c.physics_);
    c.physics_ = this;
    c.id_ = nextId_++;
    c.index_ = colliders_.size();
    colliders_.push_back(&c);
    c.dirty_ = true;
    dirty_ = true;
    // A character stays on its own even below a body, since it is moved by code.
    if (!c.isCharacter())
        if (RigidBody* b = liveBodyAbove(c, *this))
            attach(c, *b);
}

// Marks the body for a rebuild but not the collider itself: the callers set the collider's own
// dirty flag.
void PhysicsWorld::attach(Collider& c, RigidBody& b) {
    c.body_ = &b;
    b.colliders_.push_back(&c);
    b.dirty_ = true;
    dirty_ = true;
}

void PhysicsWorld::detach(Collider& c) {
    RigidBody* b = c.body_;
    if (!b)
        return;
    b->colliders_.erase(std::remove(b->colliders_.begin(), b->colliders_.end(), &c),
                        b->colliders_.end());
    b->dirty_ = true;
    dirty_ = true;
    c.body_ = nullptr;
    // The body's compound may still point at this shape until the body is rebuilt.
    if (c.shape_)
        retired_.push_back(std::move(c.shape_));
    destroyStandalone(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    assert(c.physics_ == this);
    // Exits go out first, while the collider still has its body and its place in the world; both
    // are read when the exit is delivered.
    endPairsOf(c);
    // For a collider of a body, detach has already parked the shape in retired_. For scenery it
    // returns at once, and the two lines after it free the object and then the shape it used.
    detach(c);
    destroyStandalone(c);
    c.shape_.reset();
    // Removal in constant time: the last collider moves into the gap and takes over its index.
    // With five colliders, removing index 1 puts number 4 there. If c is itself the last, it is
    // assigned to itself and popped.
    Collider* last = colliders_.back();
    colliders_[c.index_] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    c.physics_ = nullptr;
}

void PhysicsWorld::addBody(RigidBody& b) {
    assert(!b.physics_);
    // Must be set before the search below, because liveBodyAbove recognises just those bodies that
    // are registered here.
    b.physics_ = this;
    b.index_ = bodies_.size();
    bodies_.push_back(&b);
    b.dirty_ = true;
    dirty_ = true;
    // Colliders below that were scenery (or part of a body higher up) now belong to this body.
    b.gameObject().getComponentsInChildren(scratchColliders_);
    // A collider is taken over when this body is the nearest one above it; colliders under a
    // deeper body keep theirs. Characters are left alone.
    for (Collider* c : scratchColliders_)
        if (c->physics_ == this && !c->isCharacter() && c->body_ != &b &&
            liveBodyAbove(*c, *this) == &b) {
            // Both branches also remove the old standalone object, so the collider is not in
            // Bullet twice after the rebuild.
            if (c->body_)
                detach(*c);
            else
                destroyStandalone(*c);
            c->dirty_ = true;
            attach(*c, b);
        }
    scratchColliders_.clear();
}

void PhysicsWorld::removeBody(RigidBody& b) {
    assert(b.physics_ == this);
    // The Bullet body goes while the shapes of its colliders still exist.
    b.destroyBullet();
    RigidBody* last = bodies_.back();
    bodies_[b.index_] = last;
    last->index_ = b.index_;
    bodies_.pop_back();
    b.physics_ = nullptr;
    // Its colliders fall back to a body higher up, or become scenery.
    std::vector<Collider*> orphans;
    // The list is emptied by the swap before the loop, which may add the same colliders to another
    // body's list. As physics_ is already null, this body cannot be found again as its own
    // replacement.
    orphans.swap(b.colliders_);
    b.solids_.clear();
    for (Collider* c : orphans) {
        c->body_ = nullptr;
        c->dirty_ = true;
        if (RigidBody* above = liveBodyAbove(*c, *this))
            attach(*c, *above);
    }
    dirty_ = true;
}

void PhysicsWorld::addJoint(Joint& j) {
    assert(!j.physics_);
    j.physics_ = this;
    joints_.push_back(&j);
    jointsPending_ = true;
}

void PhysicsWorld::removeJoint(Joint& j) {
    assert(j.physics_ == this);
    j.drop();
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &j), joints_.end());
    j.physics_ = nullptr;
}

void PhysicsWorld::dropJointsOn(const btCollisionObject* body) {
    for (Joint* j : joints_)
        if (j->uses(static_cast<const btRigidBody*>(body))) {
            j->drop();
            jointsPending_ = true;
        }
}

void PhysicsWorld::buildJoints() {
    if (!jointsPending_)
        return;
    jointsPending_ = false;
    // One that cannot be made yet waits for the next body to be built.
    for (Joint* j : joints_)
        j->tryBuild();
}

// --- building ----------------------------------------------------------------------------------

void PhysicsWorld::addToBullet(btCollisionObject& object, int layer, bool isBody) {
    // Objects added as rigid bodies are simulated, the others just collide. The isBody flag must
    // be the same at removal, and it must be true to the object's type because the cast is
    // unchecked.
    if (isBody)
        dynamics_->addRigidBody(static_cast<btRigidBody*>(&object), groupOf(layer), maskOf(layer));
    else
        dynamics_->addCollisionObject(&object, groupOf(layer), maskOf(layer));
}

void PhysicsWorld::removeFromBullet(btCollisionObject& object, bool isBody) {
    if (isBody)
        dynamics_->removeRigidBody(static_cast<btRigidBody*>(&object));
    else
        dynamics_->removeCollisionObject(&object);
}

void PhysicsWorld::buildStandalone(Collider& c) {
    // The old object leaves Bullet before the assignment below frees the shape it points to.
    destroyStandalone(c);
    c.shape_ = c.createShape(c.worldScale());
    // Remembered even when no shape came out: unusable data is then reported once per change
    // instead of at every sync.
    c.rememberState();
    if (!c.shape_)
        return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setUserPointer(&c);
    object->setUserIndex(int(ObjectKind::Standalone));
    // A collider with a body gets the kinematic flag here, as characters do. Marked static, it
    // would count as fixed scenery in OverlapFilter and not be paired with real scenery.
    int flags = c.isCharacter() || c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT
                                           : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Scenery sleeps, so only pairs with an awake body cost anything; movers never sleep.
    object->forceActivationState(
        flags & btCollisionObject::CF_STATIC_OBJECT ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    object->setFriction(c.friction);
    object->setRestitution(c.bounciness);
    c.object_ = std::move(object);
    // Placed before it is added, so that its broadphase box starts at the right spot. It has no
    // broadphase handle yet, so the box update inside is skipped this time.
    placeStandalone(c);
    addToBullet(*c.object_, c.builtLayer_, false);
}

void PhysicsWorld::destroyStandalone(Collider& c) {
    if (!c.object_)
        return;
    removeFromBullet(*c.object_, false);
    c.object_.reset();
}

void PhysicsWorld::placeStandalone(Collider& c) {
    Vector3 p;
    Quaternion q;
    // Stores the transform's pose rather than the shape's, because prepare compares it with the
    // transform. With a center of (0, 1, 0) and an unscaled, unrotated object at (5, 0, 0), the
    // stored position is (5, 0, 0) while the shape sits at (5, 1, 0).
    c.placedPosition_ = c.transform().position();
    c.placedRotation_ = c.transform().rotation();
    c.shapePose(p, q);
    c.object_->setWorldTransform(toBt(p, q));
    c.object_->setInterpolationWorldTransform(c.object_->getWorldTransform());
    // Without this, a moved piece of scenery would still be looked up at its old box, as Bullet
    // does not refresh the boxes of sleeping objects here.
    if (c.object_->getBroadphaseHandle())
        dynamics_->updateSingleAabb(c.object_.get());
}

void PhysicsWorld::refreshFilters() {
    const ProjectSettings& settings = world_.settings();
    settingsRevision_ = settings.collisionRevision();
    for (int layer = 0; layer < 32; ++layer)
        layerMasks_[size_t(layer)] = settings.layerCollisionMask(layer);
    auto refresh = [&](btCollisionObject* o, int layer) {
        if (!o || !o->getBroadphaseHandle())
            return;
        // The new values are written to the old handle first: Bullet reads them from it when it
        // replaces the proxy. The replacement also drops the pairs found under the former masks.
        o->getBroadphaseHandle()->m_collisionFilterGroup = groupOf(layer);
        o->getBroadphaseHandle()->m_collisionFilterMask = maskOf(layer);
        dynamics_->refreshBroadphaseProxy(o);
    };
    for (Collider* c : colliders_)
        refresh(c->object_.get(), c->builtLayer_);
    for (RigidBody* b : bodies_)
        refresh(b->body_.get(), b->builtLayer_);
}

void PhysicsWorld::flushBuilds() {
    if (!dirty_)
        return;
    dirty_ = false;
    for (Collider* c : colliders_)
        if (c->dirty_ && !c->body_) {
            c->dirty_ = false;
            buildStandalone(*c);
        }
    for (RigidBody* b : bodies_)
        if (b->dirty_) {
            b->rebuild();
            jointsPending_ = true;
        }
    retired_.clear();
}

// Brings Bullet up to date with the scene without advancing time; the zero is not used, as preStep
// is skipped.
void PhysicsWorld::syncTransforms() {
    prepare(0, false);
}

void PhysicsWorld::prepare(float fixedDeltaTime, bool stepping) {
    if (settingsRevision_ != world_.settings().collisionRevision())
        refreshFilters();
    // Edited fields and moved child colliders make their owner rebuild; scenery moved by code
    // follows its transform.
    for (Collider* c : colliders_) {
        if (c->dirty_)
            continue;
        if (c->stateChanged()) {
            c->dirty_ = true;
            if (c->body_)
                c->body_->dirty_ = true;
            dirty_ = true;
        } else if (c->object_ && !c->body_ &&
                   (c->transform().position() != c->placedPosition_ ||
                    c->transform().rotation() != c->placedRotation_)) {
            placeStandalone(*c);
        }
    }
    for (RigidBody* b : bodies_)
        if (!b->dirty_ &&
            (b->isKinematic != b->builtKinematic_ || b->gameObject().layer() != b->builtLayer_)) {
            b->dirty_ = true;
            dirty_ = true;
        }
    flushBuilds();
    for (RigidBody* b : bodies_) {
        b->syncFromTransform();
        if (stepping)
            b->preStep(fixedDeltaTime);
    }
    buildJoints();
    if (stepping)
        for (Joint* j : joints_)
            j->preStep(fixedDeltaTime);
}

// --- the step ----------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float fixedDeltaTime) {
    prepare(fixedDeltaTime, true);
    dynamics_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    for (Joint* j : joints_)
        j->afterStep();
    for (RigidBody* b : bodies_) {
        b->stopAtFirstContact();
        b->postStep();
    }
    collectPairs();
}

// Velocity of the collider's material at a world point: linear plus angular velocity crossed with
// the arm. Turning at (0, 2, 0) rad/s with an arm of (3, 0, 0) m adds (0, 0, -6) m/s. The
// velocities from the start of the step are used because the solver has changed the current ones
// by now. Scenery counts as still.
Vector3 PhysicsWorld::pointVelocity(const Collider& c, Vector3 point) {
    if (const RigidBody* b = c.body_)
        return b->stepVelocity_ +
               Vector3::cross(b->stepAngularVelocity_, point - b->worldCenterOfMass());
    if (c.isCharacter())
        return static_cast<const CharacterController&>(c).velocity();
    return {};
}

void PhysicsWorld::collectPairs() {
    found_.clear();
    foundDetails_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // A manifold without points means the boxes are near each other but the shapes do not
        // touch.
        if (m->getNumContacts() == 0)
            continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        addManifoldPair(m->getBody0(), m->getBody1(), first.m_index0, first.m_index1, *m);
    }
    // The order serves twice: equal keys become neighbours for the merge below, and
    // dispatchPhysicsCallbacks needs the list sorted to compare it with active_.
    std::sort(found_.begin(), found_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // One entry per collider pair: a second manifold of the same pair adds its points.
    size_t out = 0;
    for (size_t i = 0; i < found_.size(); ++i) {
        if (out > 0 && found_[out - 1].key == found_[i].key) {
            Pair& kept = found_[out - 1];
            const Pair& extra = found_[i];
            // The pair rests just when all its manifolds do.
            kept.asleep = kept.asleep && extra.asleep;
            if (kept.detail < 0) {
                kept.detail = extra.detail;
            } else if (extra.detail >= 0) {
                // Both details can be joined as they are, because a and b are ordered by id and
                // the normals already agree. With 3 points in each, the first keeps its 3 and
                // takes 1 more, while the impulses are summed in full. The relative velocity of
                // the kept entry stands.
                Detail& into = foundDetails_[size_t(kept.detail)];
                const Detail& from = foundDetails_[size_t(extra.detail)];
                for (int k = 0; k < from.pointCount && into.pointCount < Collision::maxContacts;
                     ++k)
                    into.points[size_t(into.pointCount++)] = from.points[size_t(k)];
                into.impulse += from.impulse;
            }
            continue;
        }
        if (out != i)
            found_[out] = found_[i];
        ++out;
    }
    found_.resize(out);
}

void PhysicsWorld::addManifoldPair(const btCollisionObject* o0, const btCollisionObject* o1,
                                   int child0, int child1, const btPersistentManifold& m) {
    Collider* c0 = colliderOf(o0, child0);
    Collider* c1 = colliderOf(o1, child1);
    if (!c0 || !c1)
        return;
    const bool trigger = isTriggerObject(o0) || isTriggerObject(o1);
    if (trigger) {
        // A trigger needs a mover on one side, and real overlap.
        if (!c0->body_ && !c1->body_ && !c0->isCharacter() && !c1->isCharacter())
            return;
        bool overlapping = false;
        // Bullet also keeps points that are still slightly apart; a negative distance means real
        // penetration.
        for (int k = 0; k < m.getNumContacts(); ++k)
            overlapping = overlapping || m.getContactPoint(k).getDistance() < 0;
        if (!overlapping)
            return;
    } else {
        // Contacts are reported when a simulated body takes part.
        const bool dynamic0 = c0->body_ && !c0->body_->builtKinematic_;
        const bool dynamic1 = c1->body_ && !c1->body_->builtKinematic_;
        if (!dynamic0 && !dynamic1)
            return;
    }
    // Side a is the collider with the lower id, whichever order Bullet chose, so a pair looks the
    // same from step to step.
    const bool swap = c0->id_ > c1->id_;
    Pair& p = found_.emplace_back();
    p.key = pairKey(c0->id_, c1->id_);
    p.a = swap ? c1 : c0;
    p.b = swap ? c0 : c1;
    p.trigger = trigger;
    // Both sides at rest: the pair holds, but a resting pile reports nothing each step.
    p.asleep = !o0->isActive() && !o1->isActive();
    // Details are gathered just where someone will read them: triggers pass none on, resting pairs
    // reuse the last ones, and unheard pairs have no reader.
    if (trigger || p.asleep || (!heard(*c0) && !heard(*c1)))
        return;
    p.detail = int(foundDetails_.size());
    Detail& d = foundDetails_.emplace_back();
    // Bullet's normal points from body 1 to body 0; ours from b to a.
    const float sign = swap ? -1.0f : 1.0f;
    const int n = std::min(m.getNumContacts(), Collision::maxContacts);
    for (int k = 0; k < n; ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        ContactPoint& cp = d.points[size_t(k)];
        // The point reported is halfway between the two surfaces.
        cp.point = fromBt(pt.getPositionWorldOnB() + pt.getPositionWorldOnA()) * 0.5f;
        cp.normal = fromBt(pt.m_normalWorldOnB) * sign;
        cp.separation = pt.getDistance();
        d.impulse += cp.normal * pt.getAppliedImpulse();
    }
    d.pointCount = n;
    // There is at least one point, as empty manifolds were skipped earlier. With side a moving at
    // (10, 0, 0) into scenery, the stored velocity is (-10, 0, 0): b as seen from a.
    const Vector3 at = d.points[0].point;
    d.relativeVelocity = pointVelocity(*p.b, at) - pointVelocity(*p.a, at);
}

// Looks at the collider's own object and then at its body's. A body on the same object is left
// out, because its listeners are the ones already asked.
bool PhysicsWorld::heard(Collider& c) {
    if (!c.listeners().empty())
        return true;
    RigidBody* body = c.body_;
    return body && &body->gameObject() != &c.gameObject() && !body->listeners().empty();
}

// --- events ------------------------------------------------------------------------------------

void PhysicsWorld::dispatchPhysicsCallbacks() {
    // Sorts out what changed since the last call, makes the new pairs current, and then calls the
    // listeners.
    exiting_.clear();
    exitingDetails_.clear();
    events_.clear();
    // Merge last step's pairs with this step's, both sorted by key.
    size_t i = 0, j = 0;
    while (i < active_.size() || j < found_.size()) {
        // Pairs ended by endPairsOf are passed over; their exits have been sent already.
        if (i < active_.size() && active_[i].dead) {
            ++i;
            continue;
        }
        if (j < found_.size() && found_[j].dead) {
            ++j;
            continue;
        }
        // With old keys 2, 5 and new keys 5, 9, key 2 exits, 5 stays and 9 enters. An exhausted
        // list leaves the rest to the other one.
        const bool takeOld =
            j >= found_.size() || (i < active_.size() && active_[i].key < found_[j].key);
        const bool same =
            i < active_.size() && j < found_.size() && active_[i].key == found_[j].key;
        if (same) {
            Pair& now = found_[j];
            // Carries over whether Enter was delivered, so that a continuing pair gets it once and
            // Stay after that.
            now.entered = active_[i].entered;
            if (!now.entered)
                events_.push_back({EventKind::Enter, false, int(j)});
            else if (!now.asleep)
                events_.push_back({EventKind::Stay, false, int(j)});
            else
                keepDetail(now, active_[i]); // at rest: the last details stand
            ++i;
            ++j;
        } else if (takeOld) {
            if (active_[i].entered) {
                const Pair& old = active_[i];
                // The pair and its detail are copied because active_ and activeDetails_ are
                // replaced before the callbacks run.
                Pair& gone = exiting_.emplace_back(old);
                gone.detail = -1;
                if (old.detail >= 0) {
                    gone.detail = int(exitingDetails_.size());
                    exitingDetails_.push_back(activeDetails_[size_t(old.detail)]);
                }
                events_.push_back({EventKind::Exit, true, int(exiting_.size() - 1)});
            }
            ++i;
        } else {
            events_.push_back({EventKind::Enter, false, int(j)});
            ++j;
        }
    }
    // Swapped before any listener is called, so a collider removed inside a callback ends its
    // pairs in the current list. Events hold indices and stay valid across the swap.
    active_.swap(found_);
    activeDetails_.swap(foundDetails_);
    found_.clear();
    foundDetails_.clear();

    for (const Event& e : events_) {
        Pair& p = e.fromExiting ? exiting_[size_t(e.index)] : active_[size_t(e.index)];
        // An earlier callback may have removed one of the colliders, which marks its active pairs
        // dead.
        if (p.dead)
            continue;
        // Set before delivery: if the Enter callback removes one of the colliders, endPairsOf sees
        // that an Exit is owed.
        if (e.kind == EventKind::Enter)
            p.entered = true;
        const std::vector<Detail>& details = e.fromExiting ? exitingDetails_ : activeDetails_;
        deliver(p, e.kind, p.detail >= 0 ? &details[size_t(p.detail)] : nullptr);
    }
}

// Copies the last known contact into this step's details for a resting pair, so a later Exit still
// has data. Must run before the swap, while activeDetails_ holds the previous step.
void PhysicsWorld::keepDetail(Pair& now, const Pair& old) {
    if (old.detail < 0 || now.detail >= 0)
        return;
    now.detail = int(foundDetails_.size());
    foundDetails_.push_back(activeDetails_[size_t(old.detail)]);
}

void PhysicsWorld::endPairsOf(const Collider& c) {
    auto involves = [&](const Pair& p) { return !p.dead && (p.a == &c || p.b == &c); };
    // Pairs not yet dispatched are dropped silently, since no listener has heard of them.
    for (Pair& p : found_)
        if (involves(p))
            p.dead = true;
    for (Pair& p : active_)
        if (involves(p)) {
            // Marked before the calls, so a callback that removes the same collider again does not
            // cause a second Exit.
            p.dead = true;
            if (p.entered)
                deliver(p, EventKind::Exit,
                        p.detail >= 0 ? &activeDetails_[size_t(p.detail)] : nullptr);
        }
}

void PhysicsWorld::deliver(Pair& p, EventKind kind, const Detail* detail) {
    deliverSide(p, kind, detail, true);
    deliverSide(p, kind, detail, false);
}

void PhysicsWorld::deliverSide(Pair& p, EventKind kind, const Detail* detail, bool sideA) {
    Collider& self = sideA ? *p.a : *p.b;
    Collider& other = sideA ? *p.b : *p.a;
    // The body is a second receiver just when it sits on another object; otherwise its listeners
    // would be called twice.
    RigidBody* body =
        self.body_ && &self.body_->gameObject() != &self.gameObject() ? self.body_ : nullptr;
    if (self.listeners().empty() && (!body || body->listeners().empty()))
        return;
    Collision collision;
    // Trigger callbacks receive the other collider alone, so there is nothing to fill in for them.
    if (!p.trigger)
        fillCollision(p, detail, sideA, collision);
    auto call = [&](const std::vector<std::pair<Component*, CollisionListener*>>& list) {
        // By index: a callback may add components, which refreshes the list.
        for (size_t i = 0; i < list.size(); ++i) {
            // Copied out of the list, which may be refreshed and reallocated while the callback
            // runs.
            auto [component, listener] = list[i];
            // An earlier callback may have destroyed or disabled this component.
            if (!component->alive() || !component->isActiveAndEnabled())
                continue;
            if (p.trigger) {
                switch (kind) {
                case EventKind::Enter: listener->onTriggerEnter(other); break;
                case EventKind::Stay: listener->onTriggerStay(other); break;
                case EventKind::Exit: listener->onTriggerExit(other); break;
                }
            } else {
                switch (kind) {
                case EventKind::Enter: listener->onCollisionEnter(collision); break;
                case EventKind::Stay: listener->onCollisionStay(collision); break;
                case EventKind::Exit: listener->onCollisionExit(collision); break;
                }
            }
        }
    };
    call(self.listeners());
    if (body)
        call(body->listeners());
}

void PhysicsWorld::fillCollision(const Pair& p, const Detail* detail, bool sideA, Collision& out) {
    out.thisCollider = sideA ? p.a : p.b;
    out.collider = sideA ? p.b : p.a;
    out.rigidbody = out.collider->body_;
    // Without a detail the colliders are still set, while contactCount stays 0 and the vectors
    // keep their defaults.
    if (!detail)
        return;
    // Details are stored as side a sees them; side b gets velocity, impulse and normals reversed,
    // so each side's normal points towards itself. Points and separations are the same for both.
    const float sign = sideA ? 1.0f : -1.0f;
    out.relativeVelocity = detail->relativeVelocity * sign;
    out.impulse = detail->impulse * sign;
    out.contactCount = detail->pointCount;
    for (int k = 0; k < detail->pointCount; ++k) {
        out.contacts[size_t(k)] = detail->points[size_t(k)];
        out.contacts[size_t(k)].normal = detail->points[size_t(k)].normal * sign;
    }
}

void PhysicsWorld::sceneUnloaded() {
    auto dead = [](const Pair& p) { return p.dead; };
    // Pairs between surviving colliders remain, so they do not enter again. activeDetails_ is left
    // whole because the remaining pairs index into it, and the erase keeps the key order.
    active_.erase(std::remove_if(active_.begin(), active_.end(), dead), active_.end());
    found_.clear();
    exiting_.clear();
    events_.clear();
    foundDetails_.clear();
    exitingDetails_.clear();
}

// --- queries -----------------------------------------------------------------------------------

namespace {

// Queries see solid colliders on the mask's layers only.
bool queryAccepts(const Collider* c, LayerMask mask, bool triggers) {
    return c && (triggers || !c->isTrigger) && mask.contains(c->gameObject().layer());
}

// What every query callback shares: triggers are skipped in the broadphase already unless the
// query asks for them, and a hit counts only on a collider of ours on the mask's layers.
template <class Callback>
struct QueryFilter : public Callback {
    template <class... Args>
    QueryFilter(const PhysicsWorld& w, LayerMask m, Args&&... args)
        : Callback(std::forward<Args>(args)...)
        , world(w)
        , mask(m) {}
    // Replaces Bullet's own group and mask test. Layers are checked per hit instead, since the
    // colliders of one body may sit on objects with different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return triggers ||
               !isTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // The collider a ray hit, null when the query does not count it.
    Collider* accepted(const btCollisionWorld::LocalRayResult& r) const {
        // For a compound, Bullet passes the child's index in the triangle field. Plain shapes may
        // come without shape info, hence -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return accepted(r.m_collisionObject, child);
    }
    Collider* accepted(const btCollisionObject* object, int child) const {
        Collider* c = world.colliderOf(object, child);
        return queryAccepts(c, mask, triggers) ? c : nullptr;
    }
    const PhysicsWorld& world;
    LayerMask mask;
    bool triggers = false; // count trigger colliders too
};

struct ClosestRay : public QueryFilter<btCollisionWorld::ClosestRayResultCallback> {
    ClosestRay(const PhysicsWorld& w, LayerMask m, const btVector3& from, const btVector3& to)
        : QueryFilter(w, m, from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Returning the unchanged fraction for a rejected collider leaves the ray at its length,
        // so the collider does not hide what is behind it.
        Collider* c = accepted(r);
        if (!c)
            return m_closestHitFraction;
        refineBoxHit(r, normalInWorld, m_rayFromWorld, m_rayToWorld);
        // Compared after refineBoxHit, because Bullet's base callback requires a fraction no
        // larger than the closest so far.
        if (r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    Collider* collider = nullptr;
};

struct AllRays : public QueryFilter<btCollisionWorld::RayResultCallback> {
    AllRays(const PhysicsWorld& w, LayerMask m, Vector3 o, Vector3 d, float len,
            std::vector<RaycastHit>& hits)
        : QueryFilter(w, m)
        , origin(o)
        , direction(d)
        , length(len)
        , out(hits) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Collider* c = accepted(r);
        if (!c)
            return m_closestHitFraction;
        refineBoxHit(r, normalInWorld, toBt(origin), toBt(origin + direction * length));
        m_collisionObject = r.m_collisionObject;
        RaycastHit& hit = out.emplace_back();
        // The fraction runs along the whole ray: 0.25 of 80 m is 20 m.
        hit.distance = r.m_hitFraction * length;
        hit.point = origin + direction * hit.distance;
        // A local normal is turned by the object's rotation alone; its position must not affect a
        // direction.
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        hit.normal = fromBt(n).normalized();
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        return m_closestHitFraction; // keep going: every hit counts
    }
    Vector3 origin, direction;
    float length;
    std::vector<RaycastHit>& out;
};

struct SphereOverlap : public QueryFilter<btCollisionWorld::ContactResultCallback> {
    SphereOverlap(const PhysicsWorld& w, LayerMask m, const btCollisionObject* q,
                  std::vector<Collider*>& hits)
        : QueryFilter(w, m)
        , query(q)
        , out(hits) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0)
            return 0;
        // Bullet may pass the query sphere on either side, so the other object and its child index
        // are chosen together.
        const bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObject* other =
            firstIsQuery ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = accepted(other, firstIsQuery ? i1 : i0);
        // Touching in several points still lists the collider once.
        if (c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
        return 0;
    }
    const btCollisionObject* query;
    std::vector<Collider*>& out;
};

// 250000 becomes 100000 and 50 stays 50. A NaN passes through and fails the callers' length test.
float rayLength(float maxDistance) {
    return std::isinf(maxDistance) || maxDistance > infiniteRay ? infiniteRay : maxDistance;
}

} // namespace

bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask) {
    // Builds what is pending but does not look for moved transforms; those are picked up by
    // syncTransforms or the next step.
    flushBuilds();
    const Vector3 dir = direction.normalized();
    const float length = rayLength(maxDistance);
    // Written as a negation so that NaN is refused along with zero and negative lengths. The hit
    // is left untouched when nothing is found.
    if (dir == Vector3::zero() || !(length > 0))
        return false;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * length);
    ClosestRay callback(*this, mask, from, to);
    dynamics_->rayTest(from, to, callback);
    if (!callback.hasHit() || !callback.collider)
        return false;
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = fromBt(callback.m_hitNormalWorld).normalized();
    hit.collider = callback.collider;
    hit.rigidbody = callback.collider->attachedRigidbody();
    return true;
}

int PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                             std::vector<RaycastHit>& out, LayerMask mask) {
    out.clear();
    flushBuilds();
    const Vector3 dir = direction.normalized();
    const float length = rayLength(maxDistance);
    if (dir == Vector3::zero() || !(length > 0))
        return 0;
    AllRays callback(*this, mask, origin, dir, length, out);
    dynamics_->rayTest(toBt(origin), toBt(origin + dir * length), callback);
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A mesh reports every triangle it crosses: keep each collider's nearest hit.
    size_t kept = 0;
    // The list is sorted by distance, so the first entry of a collider is its nearest. Hits on A,
    // B, A shrink to A, B in place, and the result is 2.
    for (size_t i = 0; i < out.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < kept && !seen; ++k)
            seen = out[k].collider == out[i].collider;
        if (!seen)
            out[kept++] = out[i];
    }
    out.resize(kept);
    return int(kept);
}

int PhysicsWorld::overlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out,
                                LayerMask mask, QueryTriggers triggers) {
    out.clear();
    flushBuilds();
    if (!(radius > 0))
        return 0;
    // Resizes the shared sphere, which is why two sphere queries cannot run at the same time on
    // one world.
    querySphere_->setUnscaledRadius(radius);
    queryObject_->setWorldTransform(toBt(centre, Quaternion::identity()));
    SphereOverlap callback(*this, mask, queryObject_.get(), out);
    callback.triggers = triggers == QueryTriggers::Collide;
    dynamics_->contactTest(queryObject_.get(), callback);
    return int(out.size());
}

// Appends the solid surfaces that are not simulated: scenery and colliders of kinematic bodies.
// The outputs are not cleared, so several calls can build up one mesh.
void PhysicsWorld::collectStaticTriangles(LayerMask mask, std::vector<Vector3>& vertices,
                                          std::vector<int>& indices) const {
    for (const Collider* c : colliders_) {
        if (c->isTrigger || c->isCharacter() || !mask.contains(c->gameObject().layer()))
            continue;
        if (c->body_ && !c->body_->isKinematic)
            continue;
        c->appendTriangles(vertices, indices);
    }
}

} // namespace vyr
