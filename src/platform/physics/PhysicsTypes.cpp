#include "platform/physics/PhysicsTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace vyr {

void registerPhysicsTypes(TypeRegistry& registry) {
    // How scene data names a push (an explosion's, a thruster's).
    registerEnum<ForceMode>({{"Force", ForceMode::Force},
                             {"Acceleration", ForceMode::Acceleration},
                             {"Impulse", ForceMode::Impulse},
                             {"VelocityChange", ForceMode::VelocityChange}});
    registry.add<RigidBody>("Rigidbody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
    registry.add<CharacterController>("CharacterController");
    registry.add<WheelCollider>("WheelCollider");
    registry.add<HingeJoint>("HingeJoint");
    registry.add<ConeTwistJoint>("ConeTwistJoint");
    registry.add<FixedJoint>("FixedJoint");
}

} // namespace vyr
