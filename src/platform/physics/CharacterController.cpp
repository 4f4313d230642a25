/*
 * Moves an upright capsule through the Bullet world by casting it along the motion instead of
 * simulating it. A move first pushes the capsule out of overlaps, then goes up, sideways and down,
 * and is repeated without the step-up if that landed somewhere too high or too steep. The phases
 * work on a local position, and the transform, velocity and flags are written once at the end.
 * They all rely on createShape() having stored the scaled size and the sweep capsule. simpleMove()
 * adds gravity on top and reads the flags of the previous move to know whether it stands on
 * something.
 */
#include "platform/physics/CharacterController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletRays.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/ShapeMesh.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace vyr {

namespace {

constexpr int maxSlides = 4;     // sweeps per move phase: corners need two or three
constexpr int maxRecoveries = 4; // push-outs per move

// Shared filter of the sweeps, the ground ray and the overlap test: skips the character's own
// object, objects without contact response such as triggers, and groups outside the mask.
bool blocks(const btCollisionObject* o, const btCollisionObject* self, int mask,
            const btBroadphaseProxy* proxy) {
    return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) &&
           (proxy->m_collisionFilterGroup & mask) != 0;
}

// The nearest solid surface the capsule meets while moving, ignoring surfaces it moves away
// from (it may start touching them).
struct SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
    // The direction is normalized, so from and to must differ; the callers skip zero-length moves
    // before sweeping.
    SweepCallback(const btCollisionObject* s, int m, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to)
        , self(s)
        , mask(m)
        , direction((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask,
                      proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // A capsule resting on the floor and moving level has n.dot(direction) = 0, so the floor
        // does not stop it. Returning without calling the base leaves the closest fraction alone,
        // and a surface farther on can still be found.
        if (n.dot(direction) > -1e-4f)
            return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* self;
    int mask;
    btVector3 direction;
};

struct GroundRay : public btCollisionWorld::ClosestRayResultCallback {
    GroundRay(const btCollisionObject* s, int m, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to)
        , self(s)
        , mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask,
                      proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        refineBoxHit(r, normalInWorld, m_rayFromWorld, m_rayToWorld);
        // The exact fraction can be larger than the one Bullet reported, so it is compared again
        // here; otherwise a refined box hit could replace a nearer surface.
        if (r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const btCollisionObject* self;
    int mask;
};

// The deepest overlap of the probe with scenery or kinematic bodies (dynamic bodies are pushed
// by the character instead).
struct Penetration : public btCollisionWorld::ContactResultCallback {
    Penetration(const PhysicsWorld& w, const btCollisionObject* p, const btCollisionObject* s,
                int m)
        : world(w)
        , probe(p)
        , self(s)
        , mask(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, mask,
                      proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        // Colliders without a body count as scenery and go on to the depth test.
        if (const RigidBody* b = world.bodyOf(other); b && !b->isKinematic)
            return 0;
        // Distances are negative in an overlap, so the smallest is the deepest. The normal stays
        // zero when nothing is deeper than the starting depth, which is how recover() knows it is
        // done.
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            // Bullet's normal points from B towards A. It is flipped when the probe is B, so that
            // it always points the way the probe has to leave.
            normal = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
    const PhysicsWorld& world;
    const btCollisionObject* probe;
    const btCollisionObject* self;
    int mask;
    float depth = -1e-4f; // overlaps shallower than this are contact, not penetration
    btVector3 normal{0, 0, 0};
};

} // namespace

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

void CharacterController::reflect(TypeBuilder<CharacterController>& t) {
    reflectBase(t);
    t.field("center", &CharacterController::center)
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth)
        .field("minMoveDistance", &CharacterController::minMoveDistance)
        .state("isGrounded", &CharacterController::grounded_)
        .state("velocity", &CharacterController::velocity_);
}

void CharacterController::scaledCapsule(float& r, float& h) const {
    const Vector3 s = worldScale();
    // The capsule never tilts, so height follows the y scale and radius the larger of x and z. The
    // floors keep the radius above zero and the straight part from going negative.
    r = std::max(std::fabs(radius) * std::max(s.x, s.z), 1e-3f);
    h = std::max(std::fabs(height) * s.y, 2 * r);
}

Bounds CharacterController::bounds() const {
    float r, h;
    scaledCapsule(r, h);
    return Bounds(transform().transformPoint(center), {2 * r, h, 2 * r});
}

void CharacterController::appendTriangles(std::vector<Vector3>& vertices,
                                          std::vector<int>& indices) const {
    float r, h;
    scaledCapsule(r, h);
    shape_mesh::addRound(vertices, indices, transform().transformPoint(center), Vector3::up(),
                         Vector3::right(), Vector3::forward(), r, h * 0.5f - r);
}

std::unique_ptr<btCollisionShape> CharacterController::createShape(Vector3) {
    // Ignores the scale passed in and reads the world scale through scaledCapsule(). The stored
    // size and the second capsule serve the sweeps, recovery, volume and inertia, so they change
    // together with the collision shape.
    scaledCapsule(shapeRadius_, shapeHeight_);
    sweepShape_ = std::make_unique<btCapsuleShape>(shapeRadius_, shapeHeight_ - 2 * shapeRadius_);
    return std::make_unique<btCapsuleShape>(shapeRadius_, shapeHeight_ - 2 * shapeRadius_);
}

bool CharacterController::shapeFieldsChanged() const {
    return builtCenter_ != center || builtRadius_ != radius || builtHeight_ != height;
}

void CharacterController::rememberShapeFields() {
    builtCenter_ = center;
    builtRadius_ = radius;
    builtHeight_ = height;
}

float CharacterController::volume(Vector3) const {
    // Counts the capsule as a cylinder of its full height, using the size stored by createShape().
    return 3.14159265f * shapeRadius_ * shapeRadius_ * shapeHeight_;
}

Vector3 CharacterController::localInertia(float mass, Vector3) const {
    // Solid-sphere inertia from the radius alone, equal about all three axes.
    return Vector3::one() * (0.4f * mass * shapeRadius_ * shapeRadius_);
}

// --- moving ------------------------------------------------------------------------------------

bool CharacterController::sweep(Vector3 from, Vector3 delta, float& fraction, Vector3& normal,
                                Vector3& point) const {
    const btVector3 a = toBt(from), b = toBt(from + delta);
    SweepCallback callback(object_.get(), physics_->maskOf(builtLayer_), a, b);
    // Both ends use the identity rotation, so the capsule is only translated. The cast to a convex
    // shape holds because createShape() stores nothing but a capsule here.
    physics_->bullet().convexSweepTest(static_cast<const btConvexShape*>(sweepShape_.get()),
                                       btTransform(btQuaternion::getIdentity(), a),
                                       btTransform(btQuaternion::getIdentity(), b), callback);
    if (!callback.hasHit())
        return false;
    fraction = callback.m_closestHitFraction;
    normal = fromBt(callback.m_hitNormalWorld).normalized();
    point = fromBt(callback.m_hitPointWorld);
    return true;
}

float CharacterController::moveVertical(Vector3& position, float distance, bool upward,
                                        Vector3* contact) const {
    // Without a distance there is no sweep, so contact stays untouched and the caller sees no
    // ground.
    if (distance <= 0)
        return 0;
    const Vector3 direction = upward ? Vector3::up() : Vector3::down();
    // Looks one skin further, so ground the capsule hovers within its skin of is found.
    const float reach = distance + skinWidth;
    float fraction;
    Vector3 normal, point;
    if (!sweep(position, direction * reach, fraction, normal, point)) {
        position += direction * distance;
        return distance;
    }
    // Set even when the surface lies beyond distance but within the skin, so a hovering capsule
    // still counts as touching.
    if (contact)
        *contact = point;
    // With distance 0.3 and skin 0.08 the reach is 0.38; a hit at fraction 0.5 is 0.19 away and
    // allows 0.11. The clamp stops a surface closer than the skin from pushing the capsule
    // backwards, and the longer reach from carrying it past distance.
    const float travel = std::clamp(fraction * reach - skinWidth, 0.0f, distance);
    position += direction * travel;
    return travel;
}

void CharacterController::slideSideways(Vector3& position, Vector3 delta, uint8_t& flags) const {
    Vector3 remaining = delta;
    for (int i = 0; i < maxSlides && remaining.sqrMagnitude() > 1e-10f; ++i) {
        float fraction;
        Vector3 normal, point;
        if (!sweep(position, remaining, fraction, normal, point)) {
            position += remaining;
            return;
        }
        const float distance = remaining.magnitude();
        const Vector3 direction = remaining / distance;
        // Stops a skin short of the surface, or stays put when already closer than that.
        const float travel = std::max(0.0f, fraction * distance - skinWidth);
        position += direction * travel;
        const Vector3 rest = direction * (distance - travel);
        // The side pass never climbs: ledges are climbed by the step-up and walkable slopes by
        // the step-down landing higher. What blocks it is slid along horizontally.
        if (Vector3::angle(normal, Vector3::up()) > slopeLimit)
            flags |= CollidedSides;
        // Flattening the normal keeps the rest of the motion horizontal. A floor or ceiling normal
        // flattens to zero, which leaves no direction to slide in, so the pass ends.
        normal.y = 0;
        normal = normal.normalized();
        if (normal == Vector3::zero())
            return;
        // Drops the part of the motion that runs into the wall: a rest of (1, 0, 1) against normal
        // (-1, 0, 0) leaves (0, 0, 1) for the next sweep.
        remaining = Vector3::projectOnPlane(rest, normal);
    }
}

void CharacterController::recover(Vector3& position) const {
    // The probe is never added to the world, so the character's own object must be passed as well
    // to be filtered out.
    btCollisionObject probe;
    probe.setCollisionShape(sweepShape_.get());
    for (int i = 0; i < maxRecoveries; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(position)));
        Penetration callback(*physics_, &probe, object_.get(), physics_->maskOf(builtLayer_));
        physics_->bullet().contactTest(&probe, callback);
        if (callback.normal.isZero())
            return;
        // Depth is negative, so this moves outwards by the full overlap. Only the deepest contact
        // is resolved per pass; in a corner, later passes handle what remains.
        position += fromBt(callback.normal) * -callback.depth;
    }
}

bool CharacterController::steepBelow(Vector3 position) const {
    // Centre of the capsule's lower sphere. A ray from here reads the slope of the face straight
    // below, whereas a capsule resting on an edge would get a normal tilted by its own roundness.
    const Vector3 foot = position + Vector3::down() * (shapeHeight_ * 0.5f - shapeRadius_);
    // Under a slope of up to 75° the plane lies within 4 radii of the foot sphere's centre.
    const float reach = 4 * shapeRadius_ + stepOffset + 2 * skinWidth;
    const btVector3 a = toBt(foot), b = toBt(foot + Vector3::down() * reach);
    GroundRay ray(object_.get(), physics_->maskOf(builtLayer_), a, b);
    physics_->bullet().rayTest(a, b, ray);
    // Finding nothing below counts as not steep, so a step-up over a gap is not rejected for its
    // slope.
    return ray.hasHit() && Vector3::angle(fromBt(ray.m_hitNormalWorld), Vector3::up()) > slopeLimit;
}

uint8_t CharacterController::move(Vector3 motion) {
    const float dt = time().deltaTime();
    if (motion.magnitude() < minMoveDistance) {
        velocity_ = Vector3::zero();
        // The flags of the last move are kept, so a character standing still stays grounded
        // through skipped moves.
        return flags_;
    }
    // Done before object_ is tested and before the sweeps read the built shape and layer.
    if (physics_)
        physics_->flushBuilds();
    if (!physics_ || !object_) {
        // No physics world: nothing to collide with.
        transform().setPosition(transform().position() + motion);
        // Frame time can be zero, in which case velocity is reported as zero instead of dividing
        // by it.
        velocity_ = dt > 0 ? motion / dt : Vector3::zero();
        flags_ = CollidedNone;
        grounded_ = false;
        return flags_;
    }
    Vector3 start;
    Quaternion upright;
    shapePose(start, upright);
    // Recovery works on a copy, because start is still needed to measure the whole displacement,
    // push-out included.
    Vector3 recovered = start;
    recover(recovered);

    const Vector3 horizontal{motion.x, 0, motion.z};
    const float up = std::max(0.0f, motion.y), down = std::max(0.0f, -motion.y);
    // Up (the motion's rise plus the step-up), sideways, then down (the step-up back plus the
    // motion's fall). Returns how much of the step-up was used; `landing` is where it came down.
    auto attempt = [&](Vector3& position, float stepUp, uint8_t& flags, Vector3& landing) {
        const float rose = moveVertical(position, up + stepUp, true, nullptr);
        // Only a shortfall in the requested rise counts as hitting something above; a ceiling that
        // merely cuts the step-up short sets no flag.
        if (rose < up)
            flags |= CollidedAbove;
        const float stepped = std::max(0.0f, rose - up);
        slideSideways(position, horizontal, flags);
        // Marks that no ground was met, since only a hit in the downward sweep overwrites it.
        landing = Vector3{0, -INFINITY, 0};
        // The step-up is always taken back: motion (0.1, -0.05, 0) with a step of 0.3 rises 0.3,
        // goes 0.1 sideways and may drop 0.35, a net fall of 0.05 in open air.
        moveVertical(position, stepped + down, false, &landing);
        if (landing.y > -INFINITY)
            flags |= CollidedBelow;
        return stepped;
    };
    Vector3 position = recovered;
    uint8_t flags = CollidedNone;
    Vector3 landing;
    // A purely vertical move gets no step-up, as there is no ledge to climb.
    const float stepUp = horizontal.sqrMagnitude() > 1e-12f ? stepOffset : 0.0f;
    const float stepped = attempt(position, stepUp, flags, landing);
    // The step-up may lift the character onto a ledge no higher than stepOffset, and onto
    // walkable ground only.
    const float startFoot = recovered.y - shapeHeight_ * 0.5f;
    // The rounded foot can come to rest on an edge higher than the lift: from a foot height of 0,
    // landing at 0.35 with a step of 0.3 is refused. Slope is checked only if the capsule ended
    // higher, so going down a steep slope is not affected.
    if (stepped > 0 && (landing.y > startFoot + stepOffset + 1e-3f ||
                        (position.y > recovered.y + 1e-3f && steepBelow(position)))) {
        position = recovered;
        // attempt() only adds flags, so those of the rejected try must be cleared before the
        // second one.
        flags = CollidedNone;
        attempt(position, 0, flags, landing);
    }

    // position is the capsule's centre, not the object's origin, so the transform receives the
    // difference.
    transform().setPosition(transform().position() + (position - start));
    physics_->placeStandalone(*this);
    velocity_ = dt > 0 ? (position - start) / dt : Vector3::zero();
    flags_ = flags;
    grounded_ = isGrounded();
    return flags_;
}

bool CharacterController::simpleMove(Vector3 speed) {
    const float dt = time().deltaTime();
    // Cleared before gravity is added, so standing does not build up speed. One frame of gravity
    // remains: at 0.02 s that is -0.196 m/s and a 0.004 m drop, enough to run the downward sweep
    // that finds the floor again.
    if (isGrounded())
        fallSpeed_ = 0;
    fallSpeed_ += (physics_ ? physics_->gravity().y : -9.81f) * dt;
    move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    // The move may have landed just now, and the fall speed must not carry over into the next
    // frame.
    if (isGrounded())
        fallSpeed_ = 0;
    return isGrounded();
}

} // namespace vyr
