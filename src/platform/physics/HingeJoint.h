#pragma once
// A joint that turns about one axis only, between two angles: the ragdoll's elbows and knees, a
// gate on its post. The angle is how far the body has turned about the axis (right-handed)
// relative to the connected body since the joint was made.

#include "platform/physics/Joint.h"

namespace vyr {

class HingeJoint : public Joint {
public:
    float lowerAngle = -180; // degrees; a range of 360 or more leaves the hinge free
    float upperAngle = 180;

    static void reflect(TypeBuilder<HingeJoint>& t);
    std::string_view kindName() const override { return "HingeJoint"; }

protected:
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

} // namespace vyr
