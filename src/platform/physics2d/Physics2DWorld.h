#pragma once
// The 2D physics service of the arcade minigame: one Box2D world stepped once per fixed step with
// fixed solver iterations, so runs repeat exactly. Transforms moved by game code carry their
// bodies along before the step; bodies write their poses back after it; contact events are
// collected during the step and heard by the components afterwards.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <vector>

class b2World;

namespace vyr {

class Collider2D;
class ContactRecorder2D;
class RigidBody2D;
class World;

class Physics2DWorld final : public EngineSystem {
public:
    // Solver passes per step; fixed so a replay gives the same motion.
    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    explicit Physics2DWorld(World& world); // adds itself as the world's system and service
    ~Physics2DWorld() override;            // detaches every body and collider, then removes itself
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    Vector2 gravity() const;
    void setGravity(Vector2 metresPerSecondSquared); // default (0, -9.81)

    b2World& box2d() { return *box2d_; }
    ContactRecorder2D& contacts() { return *contacts_; }

    void physicsStep(float fixedDeltaTime) override;
    void dispatchPhysicsCallbacks() override;

private:
    friend class RigidBody2D;
    friend class Collider2D;

    void add(RigidBody2D& body) { bodies_.push_back(&body); }
    void add(Collider2D& collider) { colliders_.push_back(&collider); }
    void remove(RigidBody2D& body);
    void remove(Collider2D& collider);

    World& world_;
    std::unique_ptr<b2World> box2d_;
    std::unique_ptr<ContactRecorder2D> contacts_;
    std::vector<RigidBody2D*> bodies_;   // live bodies, stepped in the order they woke
    std::vector<Collider2D*> colliders_; // live colliders, attached to a body or standing alone
};

} // namespace vyr
