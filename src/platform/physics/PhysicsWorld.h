#pragma once
// The 3D physics service on Bullet: steps bodies once per fixed step, writes their poses back,
// reports contacts and trigger overlaps to listeners and answers ray and overlap queries.
// Queries never hit triggers; the layer collision matrix of the project settings decides which
// layers touch, queries filter only by their own mask.

#include "platform/engine/EngineSystem.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/math/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btPersistentManifold;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
struct btOverlapFilterCallback;

namespace vyr {

class CharacterController;
class Collider;
class Joint;
class RigidBody;
class World;

class PhysicsWorld final : public EngineSystem {
public:
    // Adds itself as the world's system and service, and takes in the colliders and bodies that
    // are already active.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    World& world() const { return world_; }
    // For controllers built on Bullet (wheels, ...).
    btDiscreteDynamicsWorld& bullet() { return *dynamics_; }

    Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 g);

    // The component behind a Bullet collision object (childIndex: the child shape of a compound
    // body, -1 when not compound). Null for objects that are not ours.
    Collider* colliderOf(const btCollisionObject* object, int childIndex = -1) const;
    RigidBody* bodyOf(const btCollisionObject* object) const;

    // The project's collision matrix (project settings); changes apply at the next step.
    bool layersCollide(int layerA, int layerB) const;
    void setLayersCollide(int layerA, int layerB, bool collide);

    // Queries. Rays never hit triggers; a sphere overlap counts them only when asked to (spawners
    // look for trigger markers such as road nodes). direction need not be unit length; a
    // maxDistance of infinity is read as 100 km.
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                 LayerMask mask = LayerMask::everything());
    // Sorted by distance, one hit per collider; returns the count; out is cleared and refilled
    // (no allocation when its capacity suffices).
    int raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                   std::vector<RaycastHit>& out, LayerMask mask = LayerMask::everything());
    // Colliders whose shape overlaps the sphere, each once; out is cleared and refilled.
    enum class QueryTriggers { Ignore, Collide };
    int overlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out,
                      LayerMask mask = LayerMask::everything(),
                      QueryTriggers triggers = QueryTriggers::Ignore);
    // World-space triangles of every enabled, non-trigger collider without a dynamic body
    // (static colliders, and kinematic bodies' colliders) on a layer in `mask`: boxes, spheres
    // and capsules as coarse meshes, triangle meshes as they are. Wound so that
    // cross(b - a, c - a) points out of the solid. Appends to the vectors.
    void collectStaticTriangles(LayerMask mask, std::vector<Vector3>& vertices,
                                std::vector<int>& indices) const;

    // Builds what changed (new colliders and bodies, edited fields) and moves Bullet objects to
    // transforms that code moved. Runs before every step. Queries and character moves only build
    // colliders and bodies added or removed since, so an edited field or scenery moved by code
    // reaches them at the next step, or at once after this call; call it also to get a body's
    // Bullet object (RigidBody::bulletBody) before the first step.
    void syncTransforms();

    // EngineSystem
    void physicsStep(float fixedDeltaTime) override;
    void dispatchPhysicsCallbacks() override;
    void sceneUnloaded() override;

private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterController;
    friend class Joint;
    struct OverlapFilter;

    enum class ObjectKind { Standalone = 1, Body = 2 };
    enum class EventKind : uint8_t { Enter, Stay, Exit };

    // Two colliders touching (or overlapping, for triggers) after a step.
    struct Pair {
        uint64_t key = 0; // the two collider ids, smaller first
        Collider* a = nullptr;
        Collider* b = nullptr;
        int detail = -1; // its contact details, -1 when nobody listens (or a trigger)
        bool trigger = false;
        bool entered = false; // its enter event was delivered
        bool dead = false;    // a side left the simulation; ignore
        bool asleep = false;  // neither side awake: kept, but no stay events and no new details
    };
    // What a collision listener learns about a pair; only made for pairs somebody listens to.
    struct Detail {
        Vector3 relativeVelocity; // b's velocity relative to a's at the first point, m/s
        Vector3 impulse;          // on a, N·s
        std::array<ContactPoint, Collision::maxContacts> points; // normals point from b to a
        int pointCount = 0;
    };
    struct Event {
        EventKind kind;
        bool fromExiting; // index into exiting_ rather than active_
        int index;
    };

    // Called by components as they enable and disable.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b);
    void attach(Collider& c, RigidBody& b);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    // Takes out of the world every joint made on this Bullet body (it is about to go).
    void dropJointsOn(const btCollisionObject* body);
    // Makes the joints that wait for their bodies.
    void buildJoints();
    void detach(Collider& c);
    // The nearest enabled body of this world at or above the collider's object.
    static RigidBody* liveBodyAbove(const Collider& c, const PhysicsWorld& physics);
    // Velocity of the collider's material at a point when the step began, m/s.
    static Vector3 pointVelocity(const Collider& c, Vector3 point);

    // Builds the colliders and bodies marked dirty.
    void flushBuilds();
    // What syncTransforms does; when stepping, also readies every body for the step.
    void prepare(float fixedDeltaTime, bool stepping);

    void buildStandalone(Collider& c);
    void destroyStandalone(Collider& c);
    void placeStandalone(Collider& c);
    // Re-reads the layer matrix into every object's collision filter.
    void refreshFilters();
    int groupOf(int layer) const { return int(1u << layer); }
    int maskOf(int layer) const { return int(layerMasks_[size_t(layer)]); }
    void addToBullet(btCollisionObject& object, int layer, bool isBody);
    void removeFromBullet(btCollisionObject& object, bool isBody);

    void collectPairs();
    void addManifoldPair(const btCollisionObject* o0, const btCollisionObject* o1, int child0,
                         int child1, const btPersistentManifold& m);
    // A pair at rest carries its last details over from the previous step.
    void keepDetail(Pair& now, const Pair& old);
    // Ends every pair that involves c, delivering exits for those that had entered.
    void endPairsOf(const Collider& c);
    void deliver(Pair& p, EventKind kind, const Detail* detail);
    void deliverSide(Pair& p, EventKind kind, const Detail* detail, bool sideA);
    static void fillCollision(const Pair& p, const Detail* detail, bool sideA, Collision& out);
    // Whether anything hears the contacts of this collider.
    static bool heard(Collider& c);

    World& world_;
    Vector3 gravity_{0, -9.81f, 0};
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<OverlapFilter> filter_;

    std::array<uint32_t, 32> layerMasks_{};  // per layer: the layers it collides with
    uint64_t settingsRevision_ = UINT64_MAX; // project-settings matrix the masks were read from

    uint32_t nextId_ = 1;
    std::vector<Collider*> colliders_; // every registered collider
    std::vector<RigidBody*> bodies_;   // every registered body
    bool dirty_ = false;               // something waits to be built
    // Shapes of colliders that left a body, kept until the body's compound is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired_;
    std::vector<Collider*> scratchColliders_; // reused by addBody
    std::vector<Joint*> joints_;              // every registered joint
    bool jointsPending_ = false;              // a joint waits to be made

    std::vector<Pair> found_;          // pairs of this step, being collected (reused)
    std::vector<Pair> active_;         // pairs as of the last dispatch
    std::vector<Pair> exiting_;        // pairs that ended in this step, awaiting their exit events
    std::vector<Detail> foundDetails_; // the details the pairs of each list point at
    std::vector<Detail> activeDetails_;
    std::vector<Detail> exitingDetails_;
    std::vector<Event> events_; // this step's events in delivery order (reused)

    // Query scratch, reused.
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;
    std::vector<RaycastHit> rayScratch_;
};

} // namespace vyr
