#pragma once
// A body of the minigame's 2D physics: the player's block and the platforms that fall once
// landed on. Its object's x/y position and z rotation drive the body when game code moves them
// and follow it after every step; the colliders on its object and children make its shape.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <vector>

class b2Body;

namespace vyr {

class Collider2D;
class Physics2DWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class RigidBody2D : public Component {
public:
    static void reflect(TypeBuilder<RigidBody2D>& t);

    // Configuration, read again before every step, so game code may change it at any time.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic; // dynamic falls and collides; kinematic
                                                         // moves only by its velocity
    float mass = 1;               // kg, spread over the colliders by their area
    float gravityScale = 1;       // factor on the world's gravity; 0 floats
    float linearDrag = 0;         // 1/s, velocity damping
    float angularDrag = 0.05f;    // 1/s, spin damping
    bool freezePositionX = false; // holds x where it is (a platform that falls straight down)
    bool freezePositionY = false; // holds y where it is
    bool freezeRotation = false;  // never turns, whatever hits it

    // m/s and degrees/s; zero before the body exists (no 2D physics service).
    Vector2 velocity() const;
    void setVelocity(Vector2 metresPerSecond);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Where the body is now (metres, degrees about z), which may be ahead of the transform.
    Vector2 position() const;
    float rotation() const;
    // Force: newtons over the next step. Impulse: N·s at once.
    void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    bool isAwake() const;

    // Null while the component is not live or no 2D physics service exists.
    b2Body* box2dBody() const { return body_; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2DWorld;
    friend class Collider2D;

    // Settings, teleports and frozen axes before the step; the pose back to the transform after.
    void beforeStep();
    void afterStep();
    void pushSettings();
    // Box2D derives mass from area; ours is the configured mass with the same distribution.
    void refreshMass();
    void rememberPose();

    Physics2DWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_; // fixed to this body now

    // What Box2D was last told, so an unchanged field costs a comparison per step.
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    float appliedMass_ = 0;
    float appliedGravityScale_ = 0;
    float appliedLinearDrag_ = 0;
    float appliedAngularDrag_ = 0;
    bool appliedFreezeRotation_ = false;
    // The world pose the transform had after our last write; a difference is game code moving it.
    Vector3 lastPosition_;
    Quaternion lastRotation_;
    Vector2 frozenAt_; // metres, the held coordinates of frozen axes for this step
};

} // namespace vyr
