#pragma once
// A joint that holds two bodies (or a body and the world) rigidly together until it breaks: a
// sign on its post, a crate lid, a part welded on for a stunt.

#include "platform/physics/Joint.h"

namespace vyr {

class FixedJoint : public Joint {
public:
    static void reflect(TypeBuilder<FixedJoint>& t);
    std::string_view kindName() const override { return "FixedJoint"; }

protected:
    std::unique_ptr<btTypedConstraint> createConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) const override;
};

} // namespace vyr
