#include "platform/physics/ConeTwistJoint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace vyr {

void ConeTwistJoint::reflect(TypeBuilder<ConeTwistJoint>& t) {
    reflectBase(t);
    t.field("swing1Span", &ConeTwistJoint::swing1Span)
        .field("swing2Span", &ConeTwistJoint::swing2Span)
        .field("twistSpan", &ConeTwistJoint::twistSpan);
}

std::unique_ptr<btTypedConstraint>
ConeTwistJoint::createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                 const btTransform& frameB) const {
    // Bullet twists about the frame's x and reads its first swing span about z, its second
    // about y: the joint's own axes.
    auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    auto span = [&](const char* name, float degrees) {
        if (!(degrees >= 0 && degrees <= 180))
            log::warnOnce("cone span " + gameObject().path() + name,
                          "{}: ConeTwistJoint {} {} is outside 0..180 degrees; {} is used",
                          gameObject().path(), name, degrees, std::clamp(degrees, 0.0f, 180.0f));
        return btRadians(std::clamp(degrees, 0.0f, 180.0f));
    };
    cone->setLimit(span("swing1Span", swing1Span), span("swing2Span", swing2Span),
                   span("twistSpan", twistSpan));
    return cone;
}

} // namespace vyr
