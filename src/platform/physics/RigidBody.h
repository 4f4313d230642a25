#pragma once
// A body the physics simulation moves: cars, crates, ragdoll parts, aircraft. The colliders on its
// object and on child objects (down to the next body) form its shape; after each physics step
// the body writes its pose to the transform, and a transform moved by code teleports it.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace vyr {

class Collider;
class CollisionListener;
class PhysicsWorld;

// How a force argument is read: as a force (N) or an acceleration (m/s²) spread over the step,
// or as an impulse (N·s) or a velocity change (m/s) applied at once in the step.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of RigidBody::constraints: axes the simulation may not move or turn the body along.
enum RigidbodyConstraints : int {
    FreezeNone = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    // Configuration: read by the physics world before each step, so code may change them freely.
    float mass = 1;               // kg
    float drag = 0;               // 1/s: velocity shrinks by 1 / (1 + drag * dt) per step
    float angularDrag = 0.05f;    // 1/s, the same rule for the angular velocity
    bool useGravity = true;       // falls with the world's gravity
    bool isKinematic = false;     // moved by its transform only; pushes, is never pushed
    int constraints = FreezeNone; // RigidbodyConstraints bits, world axes
    float maxAngularVelocity = 7; // rad/s; faster spin is clipped after each step
    // A fast body moves further in one step than contacts reach: it sinks deep into what it
    // hits before the contact is found, and the push-out throws it back. With this on, a step
    // that carries the body further than a quarter of its smallest side is swept along its
    // path against the scenery (static and kinematic colliders), and a body that sank into a
    // surface it moved into is backed out along the surface's normal; its velocity is left for
    // the contact to stop.
    bool continuousCollision = false;

    static void reflect(TypeBuilder<RigidBody>& t);

    // World-space linear velocity, m/s, and angular velocity, rad/s.
    Vector3 velocity() const;
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 w);

    // Centre of mass in the object's frame (metres along its axes, before scale). Automatic
    // (the volume-weighted centre of the solid colliders) until set.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 local);
    void resetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments about the centre of mass along the object's axes, kg·m². Automatic
    // (from the colliders and the mass) until set.
    Vector3 inertiaTensor() const;
    void setInertiaTensor(Vector3 diagonal);
    void resetInertiaTensor();

    // The simulated pose of the object (the transform's, updated after every step).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies: where the next step carries the body (it sweeps there, pushing others).
    void movePosition(Vector3 position);
    void moveRotation(Quaternion rotation);

    // Forces accumulate over the fixed step and act in the step.
    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(Vector3 localForce, ForceMode mode = ForceMode::Force);
    void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vector3 localTorque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(Vector3 force, Vector3 worldPosition,
                            ForceMode mode = ForceMode::Force);
    // A push away from `centre` moved down by upwardsModifier metres, applied at the centre of
    // mass, scaled from full strength at the centre to zero at `radius` (no fall-off when
    // radius <= 0). Nothing happens beyond the radius.
    void addExplosionForce(float strength, Vector3 centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // What was added since the last step for the next one to apply on the centre of mass,
    // world frame: force (N) and impulse (N·s).
    Vector3 pendingForce() const { return force_; }
    Vector3 pendingImpulse() const { return impulse_; }
    // Whether everything added since the last step (forces, torques, impulses) is a finite
    // number, and dropping all of it before the step applies it.
    bool pendingForcesFinite() const;
    void clearPendingForces();

    // Velocity of the body's material at a world point / a point in the object's frame, m/s.
    Vector3 getPointVelocity(Vector3 worldPoint) const;
    Vector3 getRelativePointVelocity(Vector3 localPoint) const;

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // The Bullet body for controllers built on Bullet (wheels); null until the body is built,
    // which happens at the first physics sync after it is enabled (PhysicsWorld::syncTransforms).
    btRigidBody* bulletBody() { return body_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    // Builds the body in Bullet when something changed; true when it exists afterwards.
    bool ensureBuilt() const;
    void rebuild();
    void destroyBullet();
    // Applies the configuration fields that can change without a rebuild; the damping follows
    // from the drag for the given fixed step.
    void applySettings(float fixedDeltaTime);
    // A transform moved by code teleports the body; a kinematic body follows it (or its move
    // target).
    void syncFromTransform();
    // Before the step: settings, accumulated forces, the velocities contacts report.
    void preStep(float fixedDeltaTime);
    // After the step: pose to the transform.
    void postStep();
    // After the step, before postStep: backs the body out of the scenery its step's sweep
    // sank it into (continuousCollision).
    void stopAtFirstContact();
    void placeTriggers();
    void writePose();
    // Maps the body's Bullet pose to the object pose.
    void objectPose(Vector3& position, Quaternion& rotation) const;
    Vector3 worldInertia(Vector3 v) const; // world inertia tensor times v
    const std::vector<std::pair<Component*, CollisionListener*>>& listeners();

    PhysicsWorld* physics_ = nullptr;
    size_t index_ = 0;                 // position in the physics world's body list
    std::vector<Collider*> colliders_; // attached, enabled colliders (solid and trigger)
    std::vector<Collider*> solids_;    // the solid ones in compound-child order
    bool dirty_ = true;                // shape, mass or kind must be rebuilt

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_; // null when the single shape is used directly
    btCollisionShape* shape_ = nullptr;         // what the body collides with
    std::unique_ptr<btCollisionShape> empty_;   // shape of a body with no solid collider

    bool comSet_ = false;      // centerOfMass was set by code
    Vector3 com_;              // current centre of mass, object frame, metres
    bool inertiaSet_ = false;  // inertiaTensor was set by code
    Vector3 inertia_{1, 1, 1}; // current principal moments, kg·m²

    // Applied copies of the configuration, to notice changes.
    float builtMass_ = -1;
    bool builtKinematic_ = false;
    bool builtGravity_ = true;
    int builtConstraints_ = -1;
    float builtDrag_ = -1;
    float builtAngularDrag_ = -1;
    float builtDampingStep_ = 0; // fixed step the damping was computed for, seconds
    int builtLayer_ = -1;

    Vector3 placedPosition_; // object pose written after the last step (or placed)
    Quaternion placedRotation_;
    bool hasMoveTarget_ = false; // kinematic movePosition/moveRotation pending
    Vector3 movePosition_;
    Quaternion moveRotation_;

    Vector3 pendingVelocity_;        // set before the body was built, m/s
    Vector3 pendingAngularVelocity_; // rad/s
    Vector3 force_;                  // accumulated this step, N
    Vector3 impulse_;                // N·s
    Vector3 torque_;                 // N·m
    Vector3 angularImpulse_;         // N·m·s
    bool hasForces_ = false;

    Vector3 stepVelocity_;        // velocity when the step began, for contact reports, m/s
    Vector3 stepAngularVelocity_; // rad/s
    bool wasActive_ = false;      // awake when the step began
    Vector3 stepStartCom_;        // centre of mass when the step began, world, metres
    Quaternion stepStartRotation_;
    float sweepMotion_ = 0; // metres a point may move in a step before it is swept
    float sweepReach_ = 0;  // metres from the centre of mass to the farthest collider point

    size_t listenerComponentCount_ = SIZE_MAX;
    std::vector<std::pair<Component*, CollisionListener*>> listeners_;
};

} // namespace vyr
