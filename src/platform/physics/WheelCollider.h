#pragma once
// A wheel of a car, bike, tank or landing gear: a suspension ray from the wheel's mount down the
// body's -up, a spring and damper that carry the body, a spinning wheel driven by motor and
// brake torque, and tyre forces from two friction curves. It sits on a child object of the
// RigidBody it carries and works inside the physics step.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"
#include "platform/physics/WheelSpring.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionWorld;
class btRigidBody;

namespace vyr {

class PhysicsWorld;
class RigidBody;
class Transform;

class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    static void reflect(TypeBuilder<WheelCollider>& t);

    // Configuration, read every step.
    float mass = 20;                 // kg, of the wheel alone: how quickly torque spins it
    float radius = 0.5f;             // metres
    float wheelDampingRate = 0.25f;  // N·m·s/rad: bearing drag on the spin
    float suspensionDistance = 0.3f; // metres of travel below the mount
    Vector3 center;                  // the mount point in the object's frame (wheel fully up)
    WheelSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = defaultForwardFriction;   // along the tyre
    WheelFrictionCurve sidewaysFriction = defaultSidewaysFriction; // across the tyre
    // Inputs that drivers and controllers set before the step.
    float motorTorque = 0; // N·m; positive drives forward
    float brakeTorque = 0; // N·m, at least 0: slows the spin and holds a stopped wheel
    float steerAngle = 0;  // degrees about the body's up; positive turns right

    bool isGrounded() const { return grounded_; }
    // Turns per minute; positive rolls forward.
    float rpm() const { return rpm_; }
    // The contact of the last step; false (hit untouched) in the air.
    bool getGroundHit(WheelHit& hit) const;
    // Where the visible wheel goes: down the travel to the ground, steered and spun.
    void getWorldPose(Vector3& position, Quaternion& rotation) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    struct Action;
    // This step's ground contact, between the suspension pass and the tyre pass.
    struct Contact {
        Vector3 point;                 // world, metres
        Vector3 normal;                // unit
        float load = 0;                // N, suspension force pressing the tyre down
        btRigidBody* ground = nullptr; // a dynamic body under the tyre, pushed back
    };

    // Runs every wheel of the body once per step, whichever of their hooks Bullet calls first:
    // all suspensions, then all tyres, so one wheel's spring does not read as another's slip.
    void stepBody(btCollisionWorld& world, float dt);
    // Fills wheels_ with the body's running wheels, in the order its hierarchy lists them; the
    // list found last time stands while no wheel came or went and all are still in the body.
    void findWheels(RigidBody& rb);
    // Puts each wheel of this step's order where its mirror image across the body stands.
    void mirrorOrder(const Transform& body);
    // Casts the suspension ray and pushes the body up; fills contact_ when grounded. The wheel
    // takes `share` of the body's mass as its own to stop (1: all of it).
    void suspend(btCollisionWorld& world, btRigidBody& body, float dt, float share = 1);
    // Spins the wheel and pushes the body along the ground by the tyre's grip; `share` as above.
    void grip(btRigidBody& body, float dt, float share = 1);
    // All wheels braked, none driven, the body nearly still: then every wheel starts from the
    // same motion and takes its share of it, so the brakes hold together and in no order, where
    // wheels taking turns would rock the body from step to step.
    bool holdsStill(const btRigidBody& body, float dt) const;
    // Runs `pass` for every wheel from the body's motion as it is now and adds up what they do.
    template <typename Pass>
    void together(btRigidBody& body, Pass pass);

    PhysicsWorld* physics_ = nullptr;
    Ref<RigidBody> body_;                  // the body it carries
    std::unique_ptr<Action> action_;       // its hook in Bullet's step, while enabled
    std::vector<WheelCollider*> wheels_;   // the body's wheels in its hierarchy's order
    const RigidBody* wheelsOf_ = nullptr;  // the body wheels_ was found on
    uint64_t wheelsSeen_ = 0;              // the wheels' changes wheels_ has seen
    std::vector<WheelCollider*> siblings_; // scratch: the body's wheels this step
    std::vector<WheelCollider*> mirrored_; // scratch: the same in their mirror images' places
    std::vector<Vector3> mirrorPoints_;    // scratch: siblings_' mounts in the body's space
    uint64_t steppedAt_ = 0;               // the fixed step this wheel last ran in

    float omega_ = 0;          // rad/s, spin; positive rolls forward
    float rpm_ = 0;            // omega_ as turns per minute, for the state dump
    float spinAngle_ = 0;      // degrees, the visible wheel's roll
    float heldImpulse_ = 0;    // N·s the locked tyre passed along in this held step so far
    float extension_ = 0.3f;   // metres from the mount down to the wheel's centre
    Vector3 mountUp_;          // the body's up this step
    Quaternion mountRotation_; // the wheel's rotation this step, before steering
    bool grounded_ = false;
    Contact contact_;
    WheelHit hit_;
};

} // namespace vyr
