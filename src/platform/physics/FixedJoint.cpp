#include "platform/physics/FixedJoint.h"

#include "platform/physics/RigidBody.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletDynamicsCommon.h>

namespace vyr {

void FixedJoint::reflect(TypeBuilder<FixedJoint>& t) {
    reflectBase(t);
}

std::unique_ptr<btTypedConstraint> FixedJoint::createConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) const {
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

} // namespace vyr
