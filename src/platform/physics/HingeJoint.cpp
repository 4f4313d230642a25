#include "platform/physics/HingeJoint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

namespace vyr {

namespace {
// Bullet turns its hinge about the frame's z: the joint's axis (x) goes there, y stays y's
// partner (y, z, x is right-handed).
btTransform hingeFrame(const btTransform& f) {
    return btTransform(f.getBasis() * btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0), f.getOrigin());
}
} // namespace

void HingeJoint::reflect(TypeBuilder<HingeJoint>& t) {
    reflectBase(t);
    t.field("lowerAngle", &HingeJoint::lowerAngle).field("upperAngle", &HingeJoint::upperAngle);
}

std::unique_ptr<btTypedConstraint> HingeJoint::createConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    auto hinge = std::make_unique<btHingeConstraint>(a, b, hingeFrame(frameA), hingeFrame(frameB));
    if (lowerAngle > upperAngle)
        log::warnOnce("hinge limits " + gameObject().path(),
                      "{}: HingeJoint lowerAngle {} is above upperAngle {}; the hinge turns freely",
                      gameObject().path(), lowerAngle, upperAngle);
    else if (upperAngle - lowerAngle < 360)
        hinge->setLimit(btRadians(lowerAngle), btRadians(upperAngle));
    return hinge;
}

} // namespace vyr
