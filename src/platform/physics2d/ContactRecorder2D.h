#pragma once
// Hears Box2D's contact begin/end during the step (and when shapes are removed) and keeps them
// as events, which dispatch() then hands to the listeners of both sides, outside Box2D, where a
// listener may move, reshape or destroy anything.

#include "platform/engine/Ref.h"
#include "platform/engine/math/Vector2.h"

#include <box2d/b2_world_callbacks.h>

#include <string>
#include <vector>

namespace vyr {

class Collider2D;
class GameObject;
class RigidBody2D;
struct Collision2D;

class ContactRecorder2D final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // While held, contacts that Box2D drops are kept aside instead of reported: a body changing
    // type or a collider rebuilding its shape loses its contacts, and the same pair touching
    // again within the next two steps (Box2D finds a changed body's pairs at the end of a step
    // and touches them in the one after) is no new touch. releaseHeld(), after each step,
    // reports those that have not touched again by then.
    class Hold {
    public:
        explicit Hold(ContactRecorder2D& r)
            : r_(r) {
            ++r_.holding_;
        }
        ~Hold() { --r_.holding_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        ContactRecorder2D& r_;
    };
    void releaseHeld();

    // Delivers every recorded event, and those that the listeners' actions cause, in order.
    void dispatch();
    // Forgets everything recorded (the physics world is going away).
    void clear();

private:
    enum class Kind : unsigned char { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };
    struct Side {
        Ref<Collider2D> collider;
        Ref<RigidBody2D> body;
        Ref<GameObject> object;     // the collider's object
        Ref<GameObject> bodyObject; // the body's object when it is another one
        std::string tag;            // copied: the object may be gone when the event is heard
    };
    struct Event {
        Kind kind = Kind::CollisionEnter;
        Side a, b;
        Vector2 relativeVelocity; // m/s, b's velocity minus a's at the first point
        Vector2 normal;           // unit, from a towards b
        int pointCount = 0;
        Vector2 points[2]; // world metres
        int heldSteps = 0; // steps a held exit has waited for its pair to touch again
    };

    void record(b2Contact& contact, Kind kind, Event& out) const;
    static void fillSide(const Collider2D& collider, Side& side);
    void deliver(const Event& e, const Side& self, const Side& other, bool selfIsA);
    static void notify(GameObject* object, Kind kind, const Collision2D& c);
    // The held exit of the same pair and kind as e, or -1.
    int findHeld(const Event& e) const;

    std::vector<Event> pending_;
    std::vector<Event> dispatching_; // the batch being delivered, while listeners add more
    std::vector<Event> held_;
    int holding_ = 0;
};

} // namespace vyr
