#pragma once
// The base of the minigame's 2D shapes (boxes and circles). A collider is fixed to the nearest
// 2D body at or above its object; without one it stands as static scenery of its own that still
// follows its transform. A trigger reports overlaps and pushes nothing.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

struct b2FixtureDef;
struct b2Vec2;
class b2Body;
class b2Fixture;

namespace vyr {

class Physics2DWorld;
class RigidBody2D;

class Collider2D : public Component {
public:
    // The fields every shape shares, registered by each shape type.
    template <class C>
    static void reflectCommon(TypeBuilder<C>& t) {
        t.template field<Vector2>("offset", &Collider2D::offset)
            .template field<bool>("isTrigger", &Collider2D::isTrigger)
            .template field<float>("friction", &Collider2D::friction)
            .template field<float>("bounciness", &Collider2D::bounciness);
    }

    // Configuration, read again before every step.
    Vector2 offset;         // metres in the object's space (scaled with it), the shape's centre
    bool isTrigger = false; // reports enter/exit and pushes nothing
    float friction = 0.4f;  // Coulomb coefficient, mixed with the other's as sqrt(a·b)
    float bounciness = 0;   // restitution 0..1, the larger of the two wins

    // The body this collider is fixed to; null for a collider standing on its own.
    RigidBody2D* attachedRigidbody() const { return attached_; }
    b2Fixture* box2dFixture() const { return fixture_; }

protected:
    void onEnable() override;
    void onDisable() override;

    // Adds the shape to body with the common settings of `def`; centre and angle (radians) are
    // in the body's frame, scale is the object's absolute lossy scale.
    virtual b2Fixture* createFixture(b2Body& body, const b2FixtureDef& def, b2Vec2 centre,
                                     float angle, Vector2 scale) = 0;
    // True when a shape field differs from what the shape was built with.
    virtual bool shapeChanged() const = 0;

private:
    friend class Physics2DWorld;
    friend class RigidBody2D;

    // Fixes the collider to its body (or to a static body of its own), replacing its old shape.
    void rebuild();
    void detach();
    // Rebuilds after shape changes; a collider of its own follows its transform.
    void syncBeforeStep();
    RigidBody2D* findBody() const;

    Physics2DWorld* physics_ = nullptr;
    bool live_ = false;            // between onEnable and onDisable with a physics service
    b2Fixture* fixture_ = nullptr; // the built shape, owned by its Box2D body
    b2Body* ownBody_ = nullptr;    // the static body of a collider with no RigidBody2D above it
    RigidBody2D* attached_ = nullptr;
    // What the shape was built with.
    Vector2 builtOffset_;
    Vector3 builtScale_;
    bool builtTrigger_ = false;
    // The transform's world pose the own static body was placed at.
    Vector3 ownPosition_;
    Quaternion ownRotation_;
};

} // namespace vyr
