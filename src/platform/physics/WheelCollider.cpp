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

// Moves on whenever any wheel joins or leaves a body's step (it is enabled or disabled, which
// also happens when its object is deactivated or destroyed): the list of a body's wheels kept by
// its first wheel is good while this count stands still and those wheels are still in the body.
uint64_t wheelsChanged = 0;

// Below this ground speed (m/s) slip is measured against it instead, so a wheel at rest still
// has a finite slip; the impulse caps below keep such a stiff tyre from overshooting.
constexpr float minSlipSpeed = 0.1f;

// Tyre passes in a step where the brakes hold the body still: the wheels share the body between
// them, and every pass stops more of what the others' pushes through the body left moving.
constexpr int heldPasses = 4;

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

// One direction of the tyre for one step: the impulse it passes to the ground (N·s, along the
// slip speed it removes) and the slip it runs at.
struct TyreImpulse {
    float impulse = 0;
    float slip = 0;
};

// Solves a tyre direction for one step implicitly. `slipSpeed` (m/s) is how fast the tyre
// surface moves over the ground before the tyre acts, `mass` (kg) what an impulse along it works
// against, so slipSpeed × mass would stop the slip outright. The tyre passes the share of that
// at which the curve's grip for the slip left after it, held over the step, is that impulse
// itself: so a stiff tyre on a light wheel neither overshoots nor chatters, and the slip it
// reports is the one it runs at. Where a gripping and a sliding answer both fit, it grips: the
// tyre slides only while it is asked for more than its peak. Below minSlipSpeed the tyre holds like
// a block (static grip, up to the peak) and reports the slip that grip would take on the curve's
// rise. Slips are a ratio of `base`, or for an angle the angle itself.
TyreImpulse balancedImpulse(float slipSpeed, float mass, float base,
                            const WheelFrictionCurve& curve, float grip, bool angle) {
    const float stop = slipSpeed * mass;
    const float need = std::fabs(stop);
    if (need == 0 || grip <= 0)
        return {};
    const auto slipOf = [&](float speed) { return angle ? std::atan2(speed, base) : speed / base; };
    const float peak = curve.peak() * grip;
    if (std::fabs(slipSpeed) < minSlipSpeed && need <= peak) {
        const float rise = curve.extremumValue > 0 ? need / (curve.extremumValue * grip) : 1;
        return {stop, std::copysign(std::min(rise, 1.0f) * curve.extremumSlip, slipSpeed)};
    }
    // Where the slip left would sit at the curve's extremum. If the peak can take out all but
    // that, the tyre grips: the answer lies on the rising side, where it is the only one.
    // Otherwise the tyre slides, on the falling side.
    const float speed = std::fabs(slipSpeed);
    const float extremumSpeed =
        (angle ? std::tan(std::min(curve.extremumSlip, 1.5f)) : curve.extremumSlip) * base;
    const float atPeak = std::clamp(1 - extremumSpeed / speed, 0.0f, 1.0f);
    const bool grips = curve.extremumValue * grip >= atPeak * need;
    float held = grips ? atPeak : 0; // share of the slip speed the tyre surely takes out
    float slid = grips ? 1 : atPeak; // share it surely cannot
    for (int i = 0; i < 16; ++i) {
        const float mid = 0.5f * (held + slid);
        if (curve.evaluate(slipOf(speed * (1 - mid))) * grip >= mid * need)
            held = mid;
        else
            slid = mid;
    }
    return {stop * held, slipOf(slipSpeed * (1 - held))};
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
    ++wheelsChanged;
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
    // Whichever wheel Bullet runs first steps the whole body from its own scratch lists, and
    // which one that is changes when another body's wheels leave the world: room for all the
    // body's wheels now keeps a wheel that takes over from allocating in the middle of the game.
    wheels_.clear();
    body_->gameObject().getComponentsInChildren(wheels_, true);
    siblings_.reserve(wheels_.size());
    mirrored_.reserve(wheels_.size());
    mirrorPoints_.reserve(wheels_.size());
    wheels_.clear();
    wheelsOf_ = nullptr;
    action_ = std::make_unique<Action>(*this);
    physics_->bullet().addAction(action_.get());
}

void WheelCollider::onDisable() {
    ++wheelsChanged;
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
    findWheels(*rb);
    siblings_.assign(wheels_.begin(), wheels_.end());
    bool driven = false;
    for (WheelCollider* w : siblings_) {
        w->steppedAt_ = step;
        w->heldImpulse_ = 0;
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
    // Each wheel pushes the body in turn and the next one sees the result, so the first one's
    // share would steer the car to its side: the order turns round every step, and every other
    // pair of steps runs each wheel where its mirror image across the body would run.
    if ((step / 2) % 2)
        mirrorOrder(rb->transform());
    if (step % 2)
        std::reverse(siblings_.begin(), siblings_.end());
    if (holdsStill(*body, dt)) {
        const float share = 1.0f / float(siblings_.size());
        together(*body, [&](WheelCollider& w) { w.suspend(collisionWorld, *body, dt, share); });
        int grounded = 0;
        for (const WheelCollider* w : siblings_)
            grounded += w->grounded_;
        const float gripShare = 1.0f / float(std::max(grounded, 1));
        // Each pass takes out the tyres' share of what the last one left.
        for (int pass = 0; pass < heldPasses; ++pass)
            together(*body, [&](WheelCollider& w) { w.grip(*body, dt, gripShare); });
    } else {
        for (WheelCollider* w : siblings_)
            w->suspend(collisionWorld, *body, dt);
        for (WheelCollider* w : siblings_)
            w->grip(*body, dt);
    }
    btTransform moved;
    btTransformUtil::integrateTransform(body->getWorldTransform(),
                                        body->getLinearVelocity() - linearBefore,
                                        body->getAngularVelocity() - angularBefore, dt, moved);
    body->setWorldTransform(moved);
    body->setInterpolationWorldTransform(moved);
}

void WheelCollider::findWheels(RigidBody& rb) {
    bool current = wheelsOf_ == &rb && wheelsSeen_ == wheelsChanged;
    for (size_t i = 0; current && i < wheels_.size(); ++i)
        current = wheels_[i]->transform().isChildOf(rb.transform());
    if (current)
        return;
    wheels_.clear();
    rb.gameObject().getComponentsInChildren(wheels_);
    size_t kept = 0;
    for (WheelCollider* w : wheels_)
        if (w->action_ && w->body_.get() == &rb)
            wheels_[kept++] = w;
    wheels_.resize(kept);
    wheelsOf_ = &rb;
    wheelsSeen_ = wheelsChanged;
}

bool WheelCollider::holdsStill(const btRigidBody& body, float dt) const {
    // The step's gravity is in the velocity already; the wheels are about to take it out.
    if ((body.getLinearVelocity() - body.getGravity() * dt).length() >= minSlipSpeed)
        return false;
    for (const WheelCollider* w : siblings_)
        if (w->motorTorque != 0 || (w->grounded_ && w->brakeTorque <= 0))
            return false;
    return true;
}

template <typename Pass>
void WheelCollider::together(btRigidBody& body, Pass pass) {
    const btVector3 linear = body.getLinearVelocity();
    const btVector3 angular = body.getAngularVelocity();
    btVector3 linearChange(0, 0, 0), angularChange(0, 0, 0);
    for (WheelCollider* w : siblings_) {
        body.setLinearVelocity(linear);
        body.setAngularVelocity(angular);
        pass(*w);
        linearChange += body.getLinearVelocity() - linear;
        angularChange += body.getAngularVelocity() - angular;
    }
    body.setLinearVelocity(linear + linearChange);
    body.setAngularVelocity(angular + angularChange);
}

void WheelCollider::mirrorOrder(const Transform& body) {
    mirrored_.clear();
    mirrorPoints_.clear();
    for (WheelCollider* w : siblings_)
        mirrorPoints_.push_back(body.inverseTransformPoint(w->transform().position()));
    for (const Vector3& p : mirrorPoints_) {
        WheelCollider* image = nullptr;
        float nearest = 0;
        for (size_t i = 0; i < siblings_.size(); ++i) {
            const float d = Vector3::distance({-p.x, p.y, p.z}, mirrorPoints_[i]);
            if (!image || d < nearest) {
                image = siblings_[i];
                nearest = d;
            }
        }
        if (std::find(mirrored_.begin(), mirrored_.end(), image) != mirrored_.end())
            return; // no mirror image for every wheel: keep the order
        mirrored_.push_back(image);
    }
    siblings_.swap(mirrored_);
}

void WheelCollider::suspend(btCollisionWorld& collisionWorld, btRigidBody& body, float dt,
                            float share) {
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
    const float massN =
        share / float(body.computeImpulseDenominator(toBt(c.point), toBt(c.normal)));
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

void WheelCollider::grip(btRigidBody& body, float dt, float share) {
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
            return denominator > 0 ? share / float(denominator) : 0.0f;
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
        const float massF = std::max(effectiveMass(fwd), 1e-6f);
        const float forwardGrip = forwardFriction.stiffness * c.load * dt;

        TyreImpulse along;
        bool locked = false;
        if (brakeImpulse > 0) {
            // Held still by the brake, the tyre slides over the ground with the body alone.
            along = balancedImpulse(-vf, massF, slipBase, forwardFriction, forwardGrip, false);
            // Over the passes of a held step the brake takes all they asked of it together.
            if (std::fabs((heldImpulse_ + along.impulse) * r - inertia * omega_) <= brakeImpulse)
                locked = true;
        }
        if (!locked) {
            omega_ = mathf::moveTowards(omega_, 0, brakeImpulse / inertia);
            // Tyre and ground rolling together share the impulse between body and wheel.
            const float shared = 1.0f / (1.0f / massF + r * r / inertia);
            along = balancedImpulse(omega_ * r - vf, shared, slipBase, forwardFriction, forwardGrip,
                                    false);
        }
        const TyreImpulse across =
            balancedImpulse(-vs, effectiveMass(side), slipBase, sidewaysFriction,
                            sidewaysFriction.stiffness * c.load * dt, true);
        const TyreForce force =
            combineTyreForces(forwardFriction, sidewaysFriction, along.slip, across.slip,
                              c.load * dt, {along.impulse, across.impulse});
        if (locked) {
            omega_ = 0;
            heldImpulse_ += force.forward;
        } else {
            omega_ -= force.forward * r / inertia;
        }

        const Vector3 impulse = fwd * force.forward + side * force.sideways;
        body.applyImpulse(toBt(impulse), arm);
        if (c.ground)
            c.ground->applyImpulse(toBt(-impulse), groundArm);

        hit_.point = c.point;
        hit_.normal = n;
        hit_.forwardDir = fwd;
        hit_.sidewaysDir = side;
        hit_.force = c.load;
        hit_.forwardSlip = along.slip;
        hit_.sidewaysSlip = -across.slip;
    }
    rpm_ = omega_ * 60.0f / (2.0f * mathf::PI);
    spinAngle_ = mathf::repeat(spinAngle_ + omega_ * dt * mathf::Rad2Deg, 360.0f);
}

} // namespace vyr
