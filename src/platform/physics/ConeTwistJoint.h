#pragma once
// A ball joint whose axis swings inside an elliptic cone and twists about itself within a span:
// the ragdoll's neck, shoulders and hips. Spans are half-angles either side of the pose the
// joint was made in.

#include "platform/physics/Joint.h"

namespace vyr {

class ConeTwistJoint : public Joint {
public:
    float swing1Span = 45; // degrees: the axis swinging towards the secondary axis
    float swing2Span = 45; // degrees: the axis swinging about the secondary axis
    float twistSpan = 30;  // degrees: turning about the axis

    static void reflect(TypeBuilder<ConeTwistJoint>& t);
    std::string_view kindName() const override { return "ConeTwistJoint"; }

protected:
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

} // namespace vyr
