#include "platform/physics/Joint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace vyr {

namespace {

// rad/s: a jointed body may fall asleep below this turn rate (Bullet's default is 1). The solver
// stops a joint at its limit a step after the limit is crossed, so a body lying on a limit rocks
// at about 1 rad/s and would never rest.
constexpr float jointedSleepTurn = 2;

btTransform objectPose(const RigidBody& body) {
    return toBt(body.transform().position(), body.transform().rotation());
}

// A right-handed basis with x along `x` and y as near `y` as x allows.
btMatrix3x3 basis(Vector3 x, Vector3 y) {
    x = x.normalized();
    if (x == Vector3::zero())
        x = Vector3::right();
    Vector3 z = Vector3::cross(x, y).normalized();
    if (z == Vector3::zero()) // y along x (or none): any perpendicular serves
        z = Vector3::cross(x, std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::right())
                .normalized();
    y = Vector3::cross(z, x);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

// The frame in a body's centre-of-mass frame (Bullet's), from the frame in its object's frame.
btTransform inBody(const btRigidBody& bullet, const RigidBody& body, const btTransform& inObject) {
    return bullet.getWorldTransform().inverse() * objectPose(body) * inObject;
}

} // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (physics_)
        physics_->removeJoint(*this);
}

void Joint::onEnable() {
    if (auto* physics = world().services().get<PhysicsWorld>())
        physics->addJoint(*this);
}

void Joint::onDisable() {
    if (physics_)
        physics_->removeJoint(*this);
}

void Joint::placeFrames(const RigidBody& own, const RigidBody* other) {
    const Transform& t = own.transform();
    const Vector3 pivot = t.transformPoint(anchor);
    const btTransform world(basis(t.transformDirection(axis), t.transformDirection(secondaryAxis)),
                            toBt(pivot));
    frameOwn_ = objectPose(own).inverse() * world;
    frameOther_ = other ? objectPose(*other).inverse() * world : world;
    framed_ = true;
    framedToBody_ = other != nullptr;
    framedWith_ = const_cast<RigidBody*>(other);
}

bool Joint::tryBuild() {
    if (constraint_ || broken || !physics_)
        return constraint_ != nullptr;
    RigidBody* own = gameObject().getComponent<RigidBody>();
    if (!own || !own->isActiveAndEnabled()) {
        if (!own)
            log::warnOnce("joint without body " + gameObject().path(),
                          "{}: a {} needs a Rigidbody on its object", gameObject().path(),
                          kindName());
        return false;
    }
    RigidBody* other = connectedBody.get();
    if (other == own) {
        log::warnOnce("joint to itself " + gameObject().path(),
                      "{}: a {} cannot hold its body to itself", gameObject().path(), kindName());
        return false;
    }
    // A joint whose connected body was destroyed goes slack rather than pinning to the world.
    if (framed_ && framedToBody_ && !other)
        return false;
    if (other && !other->isActiveAndEnabled())
        return false;
    btRigidBody* a = own->bulletBody();
    btRigidBody* b = other ? other->bulletBody() : &btTypedConstraint::getFixedBody();
    if (!a || !b)
        return false;
    if (!framed_ || other != framedWith_.get())
        placeFrames(*own, other);
    const btTransform frameB = other ? inBody(*b, *other, frameOther_) : frameOther_;
    constraint_ = createConstraint(*a, *b, inBody(*a, *own, frameOwn_), frameB);
    bulletA_ = a;
    bulletB_ = other ? b : nullptr;
    thresholdStep_ = 0;
    preStep(world().time().fixedDeltaTime());
    physics_->bullet().addConstraint(constraint_.get(), !enableCollision);
    for (btRigidBody* body : {a, other ? b : nullptr})
        if (body) {
            body->setSleepingThresholds(body->getLinearSleepingThreshold(), jointedSleepTurn);
            body->activate(true);
        }
    return true;
}

void Joint::drop() {
    if (!constraint_)
        return;
    physics_->bullet().removeConstraint(constraint_.get());
    constraint_.reset();
    bulletA_ = bulletB_ = nullptr;
}

void Joint::preStep(float dt) {
    if (!constraint_ || dt == thresholdStep_)
        return;
    thresholdStep_ = dt;
    if (!(breakForce > 0)) {
        log::warnOnce("joint break force " + gameObject().path(),
                      "{}: breakForce {} is not a positive force; the joint never breaks",
                      gameObject().path(), breakForce);
    }
    const bool breakable = breakForce > 0 && std::isfinite(breakForce);
    constraint_->setBreakingImpulseThreshold(breakable ? breakForce * dt : SIMD_INFINITY);
}

void Joint::afterStep() {
    if (!constraint_ || constraint_->isEnabled())
        return;
    broken = true;
    log::info("{}: its {} broke (breakForce {} N)", gameObject().path(), kindName(), breakForce);
    drop();
}

bool Joint::uses(const btRigidBody* body) const {
    return constraint_ && body && (bulletA_ == body || bulletB_ == body);
}

} // namespace vyr
