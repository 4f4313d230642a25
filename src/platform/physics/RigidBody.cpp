#include "platform/physics/RigidBody.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {
constexpr float minMass = 1e-6f; // kg: Bullet reads zero mass as static

// Bullet scales velocity by (1 - d)^dt per step; the game's drag means 1 / (1 + drag * dt).
float bulletDamping(float drag, float dt) {
    // Written as negated comparisons so that NaN also ends up as no damping.
    if (!(drag > 0) || !(dt > 0))
        return 0;
    // With drag 2 and dt 0.02, perStep is 1 / 1.04 = 0.9615 and the result 1 - 0.9615^50 = 0.859;
    // Bullet then computes (1 - 0.859)^0.02 and arrives at 0.9615 again.
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

// Expects a unit quaternion. w is not tested, because q and -q are the same rotation.
bool isIdentity(Quaternion q) {
    return std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f && std::fabs(q.z) < 1e-6f;
}
} // namespace

// Defined here, where the Bullet types are complete, since the owning pointers need that to delete
// them.
RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::reflect(TypeBuilder<RigidBody>& t) {
    t.field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("constraints", &RigidBody::constraints)
        .field("maxAngularVelocity", &RigidBody::maxAngularVelocity)
        .field("continuousCollision", &RigidBody::continuousCollision)
        .op("WakeUp", &RigidBody::wakeUp)
        .op("Sleep", &RigidBody::sleep);
}

void RigidBody::onEnable() {
    listeners(); // now, as the collider's, not at the first touch
    if (auto* physics = world().services().get<PhysicsWorld>())
        physics->addBody(*this);
}

void RigidBody::onDisable() {
    if (physics_)
        physics_->removeBody(*this);
}

// Lets getters see fresh mass data between steps. The world's flag is tested as well as the body's
// own, since a waiting build elsewhere may concern this body's colliders. False means there is no
// Bullet body to read, for instance when unregistered.
bool RigidBody::ensureBuilt() const {
    if (physics_ && (dirty_ || physics_->dirty_))
        physics_->flushBuilds();
    return body_ != nullptr;
}

// --- building ----------------------------------------------------------------------------------

void RigidBody::destroyBullet() {
    if (body_) {
        pendingVelocity_ = fromBt(body_->getLinearVelocity());
        pendingAngularVelocity_ = fromBt(body_->getAngularVelocity());
        physics_->dropJointsOn(body_.get());
        physics_->removeFromBullet(*body_, true);
        body_.reset();
    }
    compound_.reset();
    empty_.reset();
    shape_ = nullptr;
    for (Collider* c : colliders_) {
        if (c->object_)
            physics_->destroyStandalone(*c);
        c->childIndex_ = -1;
    }
}

void RigidBody::rebuild() {
    destroyBullet();
    dirty_ = false;
    solids_.clear();
    const Vector3 bodyPosition = transform().position();
    const Quaternion bodyRotation = transform().rotation();
    const Quaternion toBody = Quaternion::inverse(bodyRotation);
    float totalVolume = 0;
    for (Collider* c : colliders_) {
        c->dirty_ = false;
        if (c->isTrigger) {
            physics_->buildStandalone(*c); // follows the body, see placeTriggers
        } else {
            c->shape_ = c->createShape(c->worldScale());
            c->rememberState();
        }
        if (!c->shape_)
            continue;
        Vector3 p;
        Quaternion q;
        c->shapePose(p, q);
        c->relPosition_ = toBody * (p - bodyPosition);
        c->relRotation_ = (toBody * q).normalized();
        if (c->isTrigger)
            continue;
        if (c->shape_->isConcave() && !isKinematic) {
            log::warnOnce("dynamic mesh " + gameObject().path(),
                          "{}: a MeshCollider cannot move with a dynamic body; it is left out",
                          c->gameObject().path());
            continue;
        }
        solids_.push_back(c);
        totalVolume += c->volume(c->worldScale());
    }
    auto shareOf = [&](const Collider* c) {
        return totalVolume > 0 ? c->volume(c->worldScale()) / totalVolume
                               : 1.0f / float(solids_.size());
    };

    if (!comSet_) {
        com_ = Vector3::zero();
        for (const Collider* c : solids_)
            com_ += c->relPosition_ * shareOf(c);
    }

    const bool direct = solids_.size() == 1 &&
                        (solids_[0]->relPosition_ - com_).sqrMagnitude() < 1e-12f &&
                        isIdentity(solids_[0]->relRotation_);
    if (solids_.empty()) {
        empty_ = std::make_unique<btEmptyShape>();
        shape_ = empty_.get();
    } else if (direct) {
        shape_ = solids_[0]->shape_.get();
    } else {
        compound_ = std::make_unique<btCompoundShape>(solids_.size() > 8);
        for (size_t i = 0; i < solids_.size(); ++i) {
            Collider* c = solids_[i];
            compound_->addChildShape(toBt(c->relPosition_ - com_, c->relRotation_),
                                     c->shape_.get());
            c->childIndex_ = int(i);
        }
        shape_ = compound_.get();
    }

    const float m = std::max(mass, minMass);
    if (!inertiaSet_) {
        inertia_ = Vector3::zero();
        for (const Collider* c : solids_) {
            const float share = m * shareOf(c);
            const Vector3 own = c->localInertia(share, c->worldScale());
            // Diagonal of R·diag(own)·Rᵀ: the child's moments along the body's axes.
            const Vector3 axes[3] = {c->relRotation_ * Vector3::right(),
                                     c->relRotation_ * Vector3::up(),
                                     c->relRotation_ * Vector3::forward()};
            for (int i = 0; i < 3; ++i)
                for (int k = 0; k < 3; ++k)
                    inertia_[i] += axes[k][i] * axes[k][i] * own[k];
            const Vector3 d = c->relPosition_ - com_;
            inertia_ +=
                Vector3{d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y} *
                share;
        }
        if (solids_.empty())
            inertia_ = Vector3::one() * (0.1f * m);
        inertia_ = Vector3::max(inertia_, Vector3::one() * 1e-6f);
    }

    sweepMotion_ = sweepReach_ = 0;
    if (!solids_.empty()) {
        btVector3 low, high;
        shape_->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 size = high - low;
        sweepMotion_ = 0.25f * float(size[size.minAxis()]);
        sweepReach_ = float(std::max(low.length(), high.length()));
    }

    btRigidBody::btRigidBodyConstructionInfo info(
        isKinematic ? 0 : m, nullptr, shape_, isKinematic ? btVector3(0, 0, 0) : toBt(inertia_));
    if (!solids_.empty()) {
        info.m_friction = solids_[0]->friction;
        info.m_restitution = solids_[0]->bounciness;
    }
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(int(PhysicsWorld::ObjectKind::Body));
    body_->setWorldTransform(toBt(bodyPosition + bodyRotation * com_, bodyRotation));
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    if (isKinematic) {
        body_->setCollisionFlags(
            (body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
            btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->forceActivationState(DISABLE_DEACTIVATION);
    }
    if (!useGravity)
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    builtKinematic_ = isKinematic;
    builtLayer_ = gameObject().layer();
    builtMass_ = mass;
    builtGravity_ = useGravity;
    builtConstraints_ = -1;
    builtDrag_ = builtAngularDrag_ = -1;
    physics_->addToBullet(*body_, builtLayer_, true);
    if (!useGravity)
        body_->setGravity(btVector3(0, 0, 0));
    if (!isKinematic) {
        body_->setLinearVelocity(toBt(pendingVelocity_));
        body_->setAngularVelocity(toBt(pendingAngularVelocity_));
    }
    applySettings(world().time().fixedDeltaTime());
    placedPosition_ = bodyPosition;
    placedRotation_ = bodyRotation;
    placeTriggers();
}

void RigidBody::applySettings(float dt) {
    if (!body_ || builtKinematic_)
        return;
    if (mass != builtMass_) {
        const float m = std::max(mass, minMass);
        // Inertia grows in proportion to mass: from 2 kg to 5 kg it is multiplied by 2.5. A tensor
        // set by code stays as it is.
        if (!inertiaSet_)
            inertia_ = inertia_ * (m / std::max(builtMass_, minMass));
        body_->setMassProps(m, toBt(inertia_));
        body_->updateInertiaTensor();
        builtMass_ = mass;
    }
    if (useGravity != builtGravity_) {
        builtGravity_ = useGravity;
        if (useGravity) {
            body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body_->setGravity(toBt(physics_->gravity()));
        } else {
            body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            // The flag merely keeps the world from assigning gravity; what the body already stores
            // would go on acting unless cleared.
            body_->setGravity(btVector3(0, 0, 0));
        }
        // A sleeping body would otherwise hang in place or stay put despite the change.
        body_->activate(true);
    }
    if (constraints != builtConstraints_) {
        builtConstraints_ = constraints;
        // A factor of 0 blocks an axis: FreezePositionY alone gives the linear factor (1, 0, 1).
        auto free = [&](int bit) { return (constraints & bit) ? 0.0f : 1.0f; };
        body_->setLinearFactor(
            {free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)});
        body_->setAngularFactor(
            {free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)});
    }
    // The step length is compared too, because the converted damping depends on it.
    if (drag != builtDrag_ || angularDrag != builtAngularDrag_ || dt != builtDampingStep_) {
        builtDrag_ = drag;
        builtAngularDrag_ = angularDrag;
        builtDampingStep_ = dt;
        body_->setDamping(bulletDamping(drag, dt), bulletDamping(angularDrag, dt));
    }
}

// --- the step ----------------------------------------------------------------------------------

void RigidBody::syncFromTransform() {
    if (!body_)
        return;
    // A pending kinematic target takes precedence over the transform, which stays at the old pose
    // until postStep.
    const Vector3 p = hasMoveTarget_ ? movePosition_ : transform().position();
    const Quaternion q = hasMoveTarget_ ? moveRotation_ : transform().rotation();
    if (p == placedPosition_ && q == placedRotation_)
        return;
    placedPosition_ = p;
    placedRotation_ = q;
    body_->setWorldTransform(toBt(p + q * com_, q));
    if (builtKinematic_)
        return; // Bullet derives the kinematic velocity from the move
    // A teleport: no velocity from the jump, and no stale contacts pushing from the old place.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->activate(true);
    btDiscreteDynamicsWorld& w = physics_->bullet();
    // Refreshes the bounding box at once, so that ray and overlap queries made before the next
    // step find the body at its new place.
    w.updateSingleAabb(body_.get());
    w.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(body_->getBroadphaseHandle(),
                                                                      w.getDispatcher());
}

void RigidBody::preStep(float dt) {
    if (!body_)
        return;
    applySettings(dt);
    if (!builtKinematic_ && hasForces_) {
        body_->activate(true);
        body_->applyCentralForce(toBt(force_));
        body_->applyTorque(toBt(torque_));
        body_->applyCentralImpulse(toBt(impulse_));
        body_->applyTorqueImpulse(toBt(angularImpulse_));
    }
    clearPendingForces();
    stepVelocity_ = fromBt(body_->getLinearVelocity());
    stepAngularVelocity_ = fromBt(body_->getAngularVelocity());
    wasActive_ = body_->isActive();
    stepStartCom_ = fromBt(body_->getWorldTransform().getOrigin());
    stepStartRotation_ = fromBt(body_->getWorldTransform().getRotation());
    placeTriggers();
}

namespace {
// The first surface of the scenery that a swept collider of the body meets while moving into
// it; other bodies, triggers and the body's own colliders are passed through.
struct SceneryHit : btCollisionWorld::ClosestConvexResultCallback {
    SceneryHit(const btCollisionObject& self, btVector3 from, btVector3 to)
        : ClosestConvexResultCallback(from, to)
        , self(self)
        , motion(to - from) {
        m_collisionFilterGroup = self.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = self.getBroadphaseHandle()->m_collisionFilterMask;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != &self && other->hasContactResponse() &&
               other->isStaticOrKinematicObject() &&
               ClosestConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        if (n.dot(motion) >= 0) // leaving or sliding along it
            return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject& self;
    btVector3 motion;
};
} // namespace

void RigidBody::stopAtFirstContact() {
    if (!body_ || builtKinematic_ || !continuousCollision || sweepMotion_ <= 0 ||
        !body_->isActive())
        return;
    btTransform end = body_->getWorldTransform();
    const btTransform start(toBt(stepStartRotation_), toBt(stepStartCom_));
    const float turn = float(start.getRotation().angleShortestPath(end.getRotation()));
    const float motion = (fromBt(end.getOrigin()) - stepStartCom_).magnitude() + turn * sweepReach_;
    if (motion <= sweepMotion_)
        return;
    // What sinks no deeper than this is left to the contacts. A body backed out is left this
    // deep in the surface: box against box, Bullet only sees a contact that overlaps, and one
    // that merely touched would let the next step carry the body in again.
    constexpr float slack = 0.01f;
    btDiscreteDynamicsWorld& w = physics_->bullet();
    float deepest = slack;
    btVector3 out(0, 0, 0);
    const auto sweep = [&](const btCollisionShape* shape, const btTransform& local) {
        if (!shape->isConvex())
            return;
        const auto* convex = static_cast<const btConvexShape*>(shape);
        const btTransform from = start * local;
        const btTransform to = end * local;
        SceneryHit hit(*body_, from.getOrigin(), to.getOrigin());
        w.convexSweepTest(convex, from, to, hit);
        if (!hit.hasHit())
            return;
        // How far the collider ends the step beyond the surface it met, from its point that
        // lies deepest (a turning body's corner may sink while its middle does not).
        const btVector3 n = hit.m_hitNormalWorld.normalized();
        const btVector3 tip = to * convex->localGetSupportingVertex(to.getBasis().transpose() * -n);
        const float depth = float(n.dot(hit.m_hitPointWorld - tip));
        if (depth > deepest) {
            deepest = depth;
            out = n * (depth - slack);
        }
    };
    if (compound_) {
        for (int i = 0; i < compound_->getNumChildShapes(); ++i)
            sweep(compound_->getChildShape(i), compound_->getChildTransform(i));
    } else {
        sweep(shape_, btTransform::getIdentity());
    }
    if (deepest <= slack)
        return;
    // Back out along the surface's normal only: what slides along it keeps its way.
    end.setOrigin(end.getOrigin() + out);
    body_->setWorldTransform(end);
    body_->setInterpolationWorldTransform(end);
    w.updateSingleAabb(body_.get());
}

void RigidBody::postStep() {
    if (!body_)
        return;
    if (builtKinematic_) {
        // Bullet works out a kinematic body's velocity during the step, so it is known only now.
        stepVelocity_ = fromBt(body_->getLinearVelocity());
        stepAngularVelocity_ = fromBt(body_->getAngularVelocity());
        if (hasMoveTarget_) {
            hasMoveTarget_ = false;
            transform().setPositionAndRotation(movePosition_, moveRotation_);
            placedPosition_ = transform().position();
            placedRotation_ = transform().rotation();
        }
        return;
    }
    // Tests both sides of the step: a body that fell asleep during it still needs its last pose
    // written, while one that slept throughout has not moved.
    if (!wasActive_ && !body_->isActive())
        return;
    const btVector3 w = body_->getAngularVelocity();
    const float limit = std::max(maxAngularVelocity, 0.0f);
    // Scales the spin down and keeps its axis: a limit of 7 with a spin of 14 halves it. The test
    // also rules out dividing by a zero length.
    if (w.length2() > limit * limit)
        body_->setAngularVelocity(w * (limit / w.length()));
    writePose();
}

void RigidBody::writePose() {
    Vector3 p;
    Quaternion q;
    objectPose(p, q);
    transform().setPositionAndRotation(p, q);
    // Read back what the transform holds, so only a move by code counts as a teleport.
    placedPosition_ = transform().position();
    placedRotation_ = transform().rotation();
}

void RigidBody::placeTriggers() {
    // Equal counts mean that each collider is a solid part of the body, with no separate trigger
    // object to move.
    if (colliders_.size() == solids_.size())
        return;
    Vector3 p;
    Quaternion q;
    objectPose(p, q);
    for (Collider* c : colliders_)
        if (c->object_) {
            c->object_->setWorldTransform(toBt(p + q * c->relPosition_, q * c->relRotation_));
            c->object_->setInterpolationWorldTransform(c->object_->getWorldTransform());
        }
}

// Turns Bullet's centre-of-mass pose back into the object's pose; needs body_ to exist.
void RigidBody::objectPose(Vector3& position, Quaternion& rotation) const {
    const btTransform& t = body_->getWorldTransform();
    rotation = fromBt(t.getRotation());
    position = fromBt(t.getOrigin()) - rotation * com_;
}

// Turns a world-space angular acceleration into torque: into body axes, times the moment per axis,
// and back. With inertia (1, 2, 3), no rotation and v = (0, 4, 0), the result is (0, 8, 0).
Vector3 RigidBody::worldInertia(Vector3 v) const {
    ensureBuilt();
    const Quaternion q = rotation();
    const Vector3 local = Quaternion::inverse(q) * v;
    return q * Vector3::scale(local, inertia_);
}

const std::vector<std::pair<Component*, CollisionListener*>>& RigidBody::listeners() {
    return Collider::findListeners(gameObject(), listenerComponentCount_, listeners_);
}

// --- state -------------------------------------------------------------------------------------

Vector3 RigidBody::velocity() const {
    return body_ ? fromBt(body_->getLinearVelocity()) : pendingVelocity_;
}

// Before the build the value waits for rebuild. A built kinematic body ignores it, since its
// velocity follows from its moves.
void RigidBody::setVelocity(Vector3 v) {
    if (!body_) {
        pendingVelocity_ = v;
    } else if (!builtKinematic_) {
        body_->setLinearVelocity(toBt(v));
        body_->activate(true);
    }
}

Vector3 RigidBody::angularVelocity() const {
    return body_ ? fromBt(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(Vector3 w) {
    if (!body_) {
        pendingAngularVelocity_ = w;
    } else if (!builtKinematic_) {
        body_->setAngularVelocity(toBt(w));
        body_->activate(true);
    }
}

Vector3 RigidBody::centerOfMass() const {
    ensureBuilt();
    return com_;
}

// Needs a rebuild because the child shapes are placed relative to com_. Both flags matter: the
// world's says that something waits, the body's says which one.
void RigidBody::setCenterOfMass(Vector3 local) {
    comSet_ = true;
    com_ = local;
    dirty_ = true;
    if (physics_)
        physics_->dirty_ = true;
}

void RigidBody::resetCenterOfMass() {
    comSet_ = false;
    dirty_ = true;
    if (physics_)
        physics_->dirty_ = true;
}

Vector3 RigidBody::worldCenterOfMass() const {
    if (ensureBuilt())
        return fromBt(body_->getWorldTransform().getOrigin());
    return transform().position() + transform().rotation() * com_;
}

Vector3 RigidBody::inertiaTensor() const {
    ensureBuilt();
    return inertia_;
}

// Shape and centre of mass are untouched, so the tensor goes straight to Bullet without a rebuild.
void RigidBody::setInertiaTensor(Vector3 diagonal) {
    inertiaSet_ = true;
    inertia_ = Vector3::max(Collider::absScale(diagonal), Vector3::one() * 1e-6f);
    if (body_ && !builtKinematic_) {
        body_->setMassProps(std::max(mass, minMass), toBt(inertia_));
        body_->updateInertiaTensor();
    }
}

void RigidBody::resetInertiaTensor() {
    inertiaSet_ = false;
    dirty_ = true;
    if (physics_)
        physics_->dirty_ = true;
}

// A dynamic body answers from Bullet, so a transform moved by code shows here only after the next
// sync. A kinematic one answers from its transform, without a move target still pending.
Vector3 RigidBody::position() const {
    if (!body_ || builtKinematic_)
        return transform().position();
    Vector3 p;
    Quaternion q;
    objectPose(p, q);
    return p;
}

Quaternion RigidBody::rotation() const {
    return body_ && !builtKinematic_ ? fromBt(body_->getWorldTransform().getRotation())
                                     : transform().rotation();
}

void RigidBody::movePosition(Vector3 p) {
    if (!isKinematic) {
        // For a dynamic body this is a teleport, picked up by syncFromTransform.
        transform().setPosition(p);
        return;
    }
    // The first move call since the last step fills in the other half from the transform, so
    // movePosition and moveRotation combine in either order.
    if (!hasMoveTarget_)
        moveRotation_ = transform().rotation();
    hasMoveTarget_ = true;
    movePosition_ = p;
}

void RigidBody::moveRotation(Quaternion q) {
    if (!isKinematic) {
        transform().setRotation(q);
        return;
    }
    if (!hasMoveTarget_)
        movePosition_ = transform().position();
    hasMoveTarget_ = true;
    moveRotation_ = q;
}

// --- forces ------------------------------------------------------------------------------------

void RigidBody::addForce(Vector3 f, ForceMode mode) {
    // Forces are only summed here and reach Bullet in preStep, so velocity() does not change at
    // once. The per-mass modes multiply by mass: a VelocityChange of 2 m/s on 5 kg is stored as an
    // impulse of 10.
    switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: force_ += f * mass; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: impulse_ += f * mass; break;
    }
    hasForces_ = true;
}

void RigidBody::addRelativeForce(Vector3 localForce, ForceMode mode) {
    addForce(rotation() * localForce, mode);
}

void RigidBody::addTorque(Vector3 t, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: torque_ += worldInertia(t); break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularImpulse_ += worldInertia(t); break;
    }
    hasForces_ = true;
}

void RigidBody::addRelativeTorque(Vector3 localTorque, ForceMode mode) {
    addTorque(rotation() * localTorque, mode);
}

void RigidBody::addForceAtPosition(Vector3 f, Vector3 worldPosition, ForceMode mode) {
    addForce(f, mode);
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // The moment is added directly rather than through addTorque, which would scale the per-mass
    // modes by inertia instead of mass. A force (0, 0, 10) applied 2 m along x from the centre of
    // mass gives (0, -20, 0).
    const Vector3 moment =
        Vector3::cross(worldPosition - worldCenterOfMass(), perMass ? f * mass : f);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        torque_ += moment;
    else
        angularImpulse_ += moment;
}

bool RigidBody::pendingForcesFinite() const {
    const auto finite = [](Vector3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    return finite(force_) && finite(impulse_) && finite(torque_) && finite(angularImpulse_);
}

void RigidBody::clearPendingForces() {
    force_ = impulse_ = torque_ = angularImpulse_ = Vector3::zero();
    hasForces_ = false;
}

void RigidBody::addExplosionForce(float strength, Vector3 centre, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const Vector3 com = worldCenterOfMass();
    const float distance = Vector3::distance(com, centre);
    if (radius > 0 && distance > radius)
        return;
    // The modifier lowers the blast's origin for the direction only; range and falloff use the
    // real distance.
    Vector3 direction = (com - (centre - Vector3::up() * upwardsModifier)).normalized();
    if (direction == Vector3::zero())
        direction = Vector3::up();
    // Linear falloff: strength 100 at 4 m of a 10 m radius pushes with 60. A radius of zero or
    // less means full strength at any distance.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    addForce(direction * (strength * falloff), mode);
}

Vector3 RigidBody::getPointVelocity(Vector3 worldPoint) const {
    // Bullet's linear velocity is that of the centre of mass, so the lever arm starts there and
    // not at the object's origin.
    return velocity() + Vector3::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 RigidBody::getRelativePointVelocity(Vector3 localPoint) const {
    return getPointVelocity(transform().transformPoint(localPoint));
}

bool RigidBody::isSleeping() const {
    return body_ && !builtKinematic_ && !body_->isActive();
}

void RigidBody::wakeUp() {
    if (body_)
        body_->activate(true);
}

void RigidBody::sleep() {
    // Velocities are cleared so that the body does not resume its old motion on waking. Forces
    // still queued will wake it in the next preStep.
    if (body_ && !builtKinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
    }
}

} // namespace vyr
