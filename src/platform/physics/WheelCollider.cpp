#include "platform/physics/WheelCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletRays.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

// Below this ground speed (m/s) slip is measured against it instead, so a wheel at rest still
// has a finite slip; the impulse caps below keep such a stiff tyre from overshooting.
constexpr float minSlipSpeed = 0.1f;

// The closest solid hit below the wheel: never the wheel's own body, never a trigger, and only
// layers that the project's matrix lets the wheel's layer touch.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to)
        , self(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy))
            return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound body Bullet reports the child shape as the triangle index.
        refineBoxHit(r, normalInWorld, m_rayFromWorld, m_rayToWorld);
        if (r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }

    const btCollisionObject* self;
    int childIndex = -1;
};

float clampMagnitude(float v, float limit) {
    return std::clamp(v, -limit, limit);
}

} // namespace

struct WheelCollider::Action : btActionInterface {
    explicit Action(WheelCollider& w)
        : wheel(w) {}
    void updateAction(btCollisionWorld* world, btScalar dt) override { wheel.stepBody(*world, dt); }
    void debugDraw(btIDebugDraw*) override {}
    WheelCollider& wheel;
};

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() = default;

void WheelCollider::reflect(TypeBuilder<WheelCollider>& t) {
    t.field("mass", &WheelCollider::mass)
        .field("radius", &WheelCollider::radius)
        .field("wheelDampingRate", &WheelCollider::wheelDampingRate)
        .field("suspensionDistance", &WheelCollider::suspensionDistance)
        .field("center", &WheelCollider::center)
        .field("suspensionSpring", &WheelCollider::suspensionSpring)
        .field("forwardFriction", &WheelCollider::forwardFriction)
        .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
        .field("motorTorque", &WheelCollider::motorTorque)
        .field("brakeTorque", &WheelCollider::brakeTorque)
        .field("steerAngle", &WheelCollider::steerAngle)
        .state("rpm", &WheelCollider::rpm_)
        .state("isGrounded", &WheelCollider::grounded_);
}

void WheelCollider::onEnable() {
    extension_ = suspensionDistance;
    physics_ = world().services().get<PhysicsWorld>();
    if (!physics_) {
        log::warnOnce("WheelCollider without physics",
                      "WheelCollider on {}: no physics service, the wheel does nothing",
                      gameObject().path());
        return;
    }
    body_ = gameObject().getComponentInParent<RigidBody>();
    if (!body_) {
        log::warnOnce("WheelCollider without body",
                      "WheelCollider on {}: no RigidBody on it or above it, the wheel does nothing",
                      gameObject().path());
        physics_ = nullptr;
        return;
    }
    action_ = std::make_unique<Action>(*this);
    physics_->bullet().addAction(action_.get());
}

void WheelCollider::onDisable() {
    // A physics world that went first took Bullet's world with it.
    if (action_ && world().services().get<PhysicsWorld>() == physics_)
        physics_->bullet().removeAction(action_.get());
    action_.reset();
    physics_ = nullptr;
    grounded_ = false;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (grounded_)
        hit = hit_;
    return grounded_;
}

void WheelCollider::getWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const RigidBody* body = body_.get();
    const Vector3 up = body ? body->transform().up() : t.up();
    position = t.transformPoint(center) - up * extension_;
    rotation =
        t.rotation() * Quaternion::euler(0, steerAngle, 0) * Quaternion::euler(spinAngle_, 0, 0);
}

void WheelCollider::stepBody(btCollisionWorld& collisionWorld, float dt) {
    const uint64_t step = world().time().fixedStepCount();
    if (steppedAt_ == step)
        return;
    RigidBody* rb = body_.get();
    btRigidBody* body = rb ? rb->bulletBody() : nullptr;
    if (!body || dt <= 0)
        return;
    siblings_.clear();
    rb->gameObject().getComponentsInChildren(siblings_);
    size_t kept = 0;
    for (WheelCollider* w : siblings_)
        if (w->action_ && w->body_.get() == rb)
            siblings_[kept++] = w;
    siblings_.resize(kept);
    bool driven = false;
    for (WheelCollider* w : siblings_) {
        w->steppedAt_ = step;
        driven = driven || w->motorTorque != 0;
    }
    if (!body->isActive()) {
        if (!driven)
            return; // parked: nothing changes until something wakes the body
        body->activate();
    }

    // Bullet has already moved the body this step: what the wheels change in its velocity is also
    // carried into this step's motion below, as if they had acted before the move. So a parked car
    // neither creeps by a step of gravity nor reads a step of gravity as upward speed.
    const btVector3 linearBefore = body->getLinearVelocity();
    const btVector3 angularBefore = body->getAngularVelocity();
    // Each wheel pushes the body in turn and the next one sees the result; turning the order
    // round every step keeps the first wheel's share from steering the car to one side.
    if (step % 2)
        std::reverse(siblings_.begin(), siblings_.end());
    for (WheelCollider* w : siblings_)
        w->suspend(collisionWorld, *body, dt);
    for (WheelCollider* w : siblings_)
        w->grip(*body, dt);
    btTransform moved;
    btTransformUtil::integrateTransform(body->getWorldTransform(),
                                        body->getLinearVelocity() - linearBefore,
                                        body->getAngularVelocity() - angularBefore, dt, moved);
    body->setWorldTransform(moved);
    body->setInterpolationWorldTransform(moved);
}

void WheelCollider::suspend(btCollisionWorld& collisionWorld, btRigidBody& body, float dt) {
    RigidBody& rb = *body_;
    const float r = std::max(radius, 0.01f);

    // The mount, from where Bullet has just moved the body (the transforms are a step behind).
    const Transform& bodyT = rb.transform();
    const Quaternion toBody = Quaternion::inverse(bodyT.rotation());
    const Vector3 mountInBody = toBody * (transform().transformPoint(center) - bodyT.position());
    const btTransform& com = body.getCenterOfMassTransform();
    const Quaternion bodyRot = fromBt(com.getRotation());
    const Vector3 comPos = fromBt(com.getOrigin());
    const Vector3 mount = comPos + bodyRot * (mountInBody - rb.centerOfMass());
    mountUp_ = bodyRot * Vector3::up();
    mountRotation_ = bodyRot * toBody * transform().rotation();

    const float travel = std::max(suspensionDistance, 0.0f);
    const float reach = travel + r;
    uint32_t touches = 0;
    const int layer = gameObject().layer();
    for (int other = 0; other < 32; ++other)
        if (physics_->layersCollide(layer, other))
            touches |= 1u << other;
    GroundRay ray(toBt(mount), toBt(mount - mountUp_ * reach), &body);
    ray.m_collisionFilterGroup = int(1u << layer);
    ray.m_collisionFilterMask = int(touches);
    collisionWorld.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);

    grounded_ = ray.hasHit();
    if (!grounded_) {
        extension_ = travel;
        return;
    }
    const float distance = ray.m_closestHitFraction * reach;
    extension_ = std::clamp(distance - r, 0.0f, travel);
    Contact& c = contact_;
    c.point = fromBt(ray.m_hitPointWorld);
    c.normal = fromBt(ray.m_hitNormalWorld.normalized());
    c.ground = btRigidBody::upcast(const_cast<btCollisionObject*>(ray.m_collisionObject));
    if (c.ground && c.ground->getInvMass() == 0)
        c.ground = nullptr;
    hit_.collider = physics_->colliderOf(ray.m_collisionObject, ray.childIndex);

    // Spring from the rest point; damper on the compression speed the step began with (the
    // body's velocity already holds this step's gravity, which the spring answers).
    const float compression = travel - extension_;
    const Vector3 arm = c.point - fromBt(body.getCenterOfMassPosition());
    const Vector3 v = fromBt(body.getVelocityInLocalPoint(toBt(arm)));
    const float compressionSpeed = -Vector3::dot(v - fromBt(body.getGravity()) * dt, mountUp_);
    const float massN = 1.0f / float(body.computeImpulseDenominator(toBt(c.point), toBt(c.normal)));
    const float springForce =
        suspensionSpring.spring * (compression - suspensionSpring.targetPosition * travel);
    // A damper stiffer than one step can take would throw the body back: it only stops it.
    const float damperImpulse = clampMagnitude(suspensionSpring.damper * compressionSpeed * dt,
                                               std::fabs(compressionSpeed) * massN);
    float impulse = std::max(springForce * dt + damperImpulse, 0.0f);
    if (distance < r) {
        // Bottomed out: the tyre stops the approach outright.
        const float approach = Vector3::dot(v, c.normal) + impulse / massN;
        if (approach < 0)
            impulse -= approach * massN;
    }
    c.load = impulse / dt;
    body.applyImpulse(toBt(c.normal * impulse), toBt(arm));
    if (c.ground) {
        c.ground->activate();
        c.ground->applyImpulse(toBt(-c.normal * impulse),
                               toBt(c.point) - c.ground->getCenterOfMassPosition());
    }
}

void WheelCollider::grip(btRigidBody& body, float dt) {
    const float r = std::max(radius, 0.01f);
    const float inertia = std::max(0.5f * mass * r * r, 1e-4f);
    // Motor and bearing drag first; the brake acts with the tyre below.
    omega_ += motorTorque * dt / inertia;
    omega_ -= omega_ * std::min(wheelDampingRate * dt / inertia, 1.0f);
    const float brakeImpulse = std::max(brakeTorque, 0.0f) * dt;

    if (!grounded_) {
        omega_ = mathf::moveTowards(omega_, 0, brakeImpulse / inertia);
    } else {
        const Contact& c = contact_;
        const Vector3 n = c.normal;
        const btVector3 arm = toBt(c.point) - body.getCenterOfMassPosition();
        const btVector3 groundArm =
            c.ground ? toBt(c.point) - c.ground->getCenterOfMassPosition() : btVector3(0, 0, 0);
        auto effectiveMass = [&](Vector3 dir) {
            btScalar denominator = body.computeImpulseDenominator(toBt(c.point), toBt(dir));
            if (c.ground)
                denominator += c.ground->computeImpulseDenominator(toBt(c.point), toBt(dir));
            return denominator > 0 ? 1.0f / float(denominator) : 0.0f;
        };

        // Tyre frame on the ground.
        const Vector3 steered =
            mountRotation_ * Quaternion::euler(0, steerAngle, 0) * Vector3::forward();
        const Vector3 fwd = (steered - n * Vector3::dot(steered, n)).normalized();
        const Vector3 side = Vector3::cross(n, fwd);
        btVector3 vb = body.getVelocityInLocalPoint(arm);
        if (c.ground)
            vb -= c.ground->getVelocityInLocalPoint(groundArm);
        const Vector3 v = fromBt(vb);
        const float vf = Vector3::dot(v, fwd);
        const float vs = Vector3::dot(v, side);
        const float slipBase = std::max(std::fabs(vf), minSlipSpeed);
        const float massF = effectiveMass(fwd);

        float forwardImpulse = 0;
        float slip = 0;
        bool locked = false;
        if (brakeImpulse > 0) {
            // Held still by the brake, the tyre grips the ground as part of the body.
            slip = -vf / slipBase;
            const float limit = forwardFriction.evaluate(slip) * forwardFriction.stiffness * c.load;
            const float held = clampMagnitude(-vf * massF, limit * dt);
            if (std::fabs(held * r - inertia * omega_) <= brakeImpulse) {
                locked = true;
                omega_ = 0;
                forwardImpulse = held;
            }
        }
        if (!locked) {
            omega_ = mathf::moveTowards(omega_, 0, brakeImpulse / inertia);
            const float surface = omega_ * r - vf;
            slip = surface / slipBase;
            const float limit = forwardFriction.evaluate(slip) * forwardFriction.stiffness * c.load;
            // What would make tyre and ground roll together, shared by body and wheel inertia.
            const float even = surface / (1.0f / std::max(massF, 1e-6f) + r * r / inertia);
            forwardImpulse = clampMagnitude(even, limit * dt);
            omega_ -= forwardImpulse * r / inertia;
        }

        const float slipAngle = std::atan2(vs, slipBase);
        const float sideLimit =
            sidewaysFriction.evaluate(slipAngle) * sidewaysFriction.stiffness * c.load;
        const float sideImpulse = clampMagnitude(-vs * effectiveMass(side), sideLimit * dt);
        const Vector3 impulse = fwd * forwardImpulse + side * sideImpulse;
        body.applyImpulse(toBt(impulse), arm);
        if (c.ground)
            c.ground->applyImpulse(toBt(-impulse), groundArm);

        hit_.point = c.point;
        hit_.normal = n;
        hit_.forwardDir = fwd;
        hit_.sidewaysDir = side;
        hit_.force = c.load;
        hit_.forwardSlip = slip;
        hit_.sidewaysSlip = slipAngle;
    }
    rpm_ = omega_ * 60.0f / (2.0f * mathf::PI);
    spinAngle_ = mathf::repeat(spinAngle_ + omega_ * dt * mathf::Rad2Deg, 360.0f);
}

} // namespace vyr
