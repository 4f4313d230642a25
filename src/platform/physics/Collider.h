#pragma once
// The base of every collision shape on a scene object. Without a rigid body above it a collider
// is static scenery (it still follows its transform when code moves it); under a body it is part
// of that body's shape. Triggers report overlaps and never push anything.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Bounds.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;

namespace vyr {

class CollisionListener;
class GameObject;
class PhysicsWorld;
class RigidBody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false; // reports overlaps to listeners, takes no part in contacts
    float friction = 0.6f;  // Coulomb coefficient; Bullet multiplies the two sides'
    float bounciness = 0;   // restitution 0..1; Bullet multiplies the two sides'

    // World-space box around the shape, from the transform and the fields (valid before the
    // first step too).
    virtual Bounds bounds() const = 0;
    // The live body this collider belongs to, null for static colliders.
    RigidBody* attachedRigidbody() const;

    // Appends world-space triangles, wound so that cross(b - a, c - a) points out of the solid.
    virtual void appendTriangles(std::vector<Vector3>& vertices,
                                 std::vector<int>& indices) const = 0;

    // The scale with every axis made positive: shapes are sized by it.
    static Vector3 absScale(Vector3 s);

    // Registers isTrigger, friction and bounciness for a concrete collider type.
    template <class C>
    static void reflectBase(TypeBuilder<C>& t) {
        t.field("isTrigger", static_cast<bool C::*>(&Collider::isTrigger))
            .field("friction", static_cast<float C::*>(&Collider::friction))
            .field("bounciness", static_cast<float C::*>(&Collider::bounciness));
    }

protected:
    void onEnable() override;
    void onDisable() override;

    // The shape in the collider's own frame (its center offset included by the caller through
    // shapeCenter), sized by the absolute world scale; null when the data cannot make a shape
    // (the reason is logged).
    virtual std::unique_ptr<btCollisionShape> createShape(Vector3 scale) = 0;
    // Offset of the shape's origin in the object's local frame, before scale.
    virtual Vector3 shapeCenter() const = 0;
    // True when a configuration field changed since the shape was last built.
    virtual bool shapeFieldsChanged() const = 0;
    // Remembers the fields the shape is built from (after createShape).
    virtual void rememberShapeFields() = 0;
    // Solid volume in m³ at the given scale: shares a body's mass between its colliders.
    virtual float volume(Vector3 scale) const = 0;
    // Diagonal inertia of the shape about its own centre for the given mass, kg·m².
    virtual Vector3 localInertia(float mass, Vector3 scale) const = 0;
    // True for a character controller: moved by code, sweeps instead of contacts.
    virtual bool isCharacter() const { return false; }

    // Scale of this collider's transform, absolute per axis.
    Vector3 worldScale() const;

private:
    friend class PhysicsWorld;
    friend class RigidBody;
    friend class CharacterController;

    // Remembers what the built shape and object were made from; stateChanged compares.
    void rememberState();
    bool stateChanged() const;
    // Where the shape sits in the world: the transform with the shape's center applied.
    void shapePose(Vector3& position, Quaternion& rotation) const;
    // The listener components of this collider's object, refreshed when its components change.
    const std::vector<std::pair<Component*, CollisionListener*>>& listeners();
    // The listener components of `object`, cached until its component list changes.
    static const std::vector<std::pair<Component*, CollisionListener*>>&
    findListeners(const GameObject& object, size_t& signature,
                  std::vector<std::pair<Component*, CollisionListener*>>& cache);

    PhysicsWorld* physics_ = nullptr; // set while registered with a physics world
    RigidBody* body_ = nullptr;       // the live body this collider is part of
    uint32_t id_ = 0;                 // registration order: sorts contact pairs repeatably
    size_t index_ = 0;                // position in the physics world's collider list
    bool dirty_ = true;               // must be (re)built at the next sync

    std::unique_ptr<btCollisionShape> shape_;   // built shape in the collider's frame
    std::unique_ptr<btCollisionObject> object_; // standalone object: static, trigger or character
    int childIndex_ = -1;                       // child of the body's compound shape, -1 if none
    int builtLayer_ = -1;                       // layer of the object when built
    bool builtTrigger_ = false;                 // isTrigger when built
    float builtFriction_ = 0;                   // friction and bounciness when built
    float builtBounciness_ = 0;
    Vector3 builtScale_;         // absolute world scale the shape was sized for
    Vector3 placedPosition_;     // transform position when last placed, metres
    Quaternion placedRotation_;  // transform rotation when last placed
    Vector3 relPosition_;        // shape origin in the body's centre-of-mass frame, metres
    Quaternion relRotation_;     // shape rotation in the body's frame
    Vector3 builtLocalPosition_; // child-object local pose when built, to notice moves
    Quaternion builtLocalRotation_;
    Vector3 builtLocalScale_;

    size_t listenerComponentCount_ = SIZE_MAX; // component signature when listeners were found
    std::vector<std::pair<Component*, CollisionListener*>> listeners_;
};

} // namespace vyr
