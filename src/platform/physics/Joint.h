#pragma once
// A link the physics solver keeps between a body and another body (or the world): the ragdoll's
// neck, shoulders, hips, elbows and knees, a door on its hinge, a sign welded to its post until a
// hard enough hit tears it off. The joint sits on the object with the rigid body and names the
// body it holds on to; the two are held in the pose they had when the joint was first made.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"

#include <LinearMath/btTransform.h>

#include <limits>
#include <memory>
#include <string_view>

class btRigidBody;
class btTypedConstraint;

namespace vyr {

class PhysicsWorld;
class RigidBody;

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    // Configuration, read when the joint is first made.
    Ref<RigidBody> connectedBody;   // none: the body is held to the world
    Vector3 anchor;                 // the joint's pivot, the object's local space
    Vector3 axis{1, 0, 0};          // local space: the hinge axis, the cone's twist axis
    Vector3 secondaryAxis{0, 1, 0}; // local space, made perpendicular to axis
    // N along any one held direction; the default never breaks. Bullet reads it as an impulse
    // per fixed step, so it follows the fixed step.
    float breakForce = std::numeric_limits<float>::infinity();
    bool enableCollision = false; // whether the two bodies still collide with each other

    // State: set once when the joint broke (it is out of the world for good).
    bool broken = false;

    // Whether the constraint is in the physics world now.
    bool isHeld() const { return constraint_ != nullptr; }
    // The body the joint holds on to now, null for the world.
    RigidBody* heldTo() const { return framedToBody_ ? connectedBody.get() : nullptr; }
    // The kind's name in scene data ("HingeJoint", ...).
    virtual std::string_view kindName() const = 0;

protected:
    void onEnable() override;
    void onDisable() override;

    // Registers the fields every kind shares.
    template <class C>
    static void reflectBase(TypeBuilder<C>& t) {
        t.field("connectedBody", static_cast<Ref<RigidBody> C::*>(&Joint::connectedBody))
            .field("anchor", static_cast<Vector3 C::*>(&Joint::anchor))
            .field("axis", static_cast<Vector3 C::*>(&Joint::axis))
            .field("secondaryAxis", static_cast<Vector3 C::*>(&Joint::secondaryAxis))
            .field("breakForce", static_cast<float C::*>(&Joint::breakForce))
            .field("enableCollision", static_cast<bool C::*>(&Joint::enableCollision))
            .state("broken", static_cast<bool C::*>(&Joint::broken));
    }

    // The Bullet constraint between the bodies' frames (each in its body's centre-of-mass frame;
    // x along the joint's axis, y along its secondary axis). `b` is Bullet's fixed body for a
    // joint held to the world.
    virtual std::unique_ptr<btTypedConstraint>
    createConstraint(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                     const btTransform& frameB) const = 0;

private:
    friend class PhysicsWorld;

    // Makes the constraint once both bodies exist; false while it cannot.
    bool tryBuild();
    // Takes the constraint out of the world (a body is rebuilt or leaves, the joint ends).
    void drop();
    // Before a step: the break threshold for this fixed step.
    void preStep(float fixedDeltaTime);
    // After a step: a joint the solver broke reports it and leaves the world.
    void afterStep();
    bool uses(const btRigidBody* body) const;
    // Where the joint's frame sits on each object, from the poses they have now.
    void placeFrames(const RigidBody& own, const RigidBody* other);

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    btRigidBody* bulletA_ = nullptr; // the bodies the constraint was made on
    btRigidBody* bulletB_ = nullptr;
    float thresholdStep_ = 0; // fixed step the break threshold was set for, seconds

    bool framed_ = false;       // the frames below were placed
    bool framedToBody_ = false; // placed against a connected body (not the world)
    Ref<RigidBody> framedWith_;
    btTransform frameOwn_;   // the joint's frame in its own object's frame (unscaled)
    btTransform frameOther_; // in the connected object's frame, or in the world
};

} // namespace vyr
