#include "platform/kits/traffic/TrafficDriver.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

namespace vyr {
namespace {

constexpr float kmhPerMs = 3.6f;
constexpr float lookAhead = 4;        // metres along the lane the car steers for, at the least
constexpr float lookAheadTime = 0.4f; // seconds of travel added to it
constexpr float cornerReach = 20;     // metres before a node where the turn starts to slow it
constexpr float speedGain = 0.1f;     // accelerator per km/h of speed error
constexpr float turnSlowdown = 0.5f;  // share of the cruising speed dropped at full steering
constexpr float sensorTurn = 20;      // degrees the watch ray turns with full steering

// Distances and headings are taken on the flat, so a slope or a node set above the road does not
// count as an error.
Vector3 level(Vector3 v) {
    v.y = 0;
    return v;
}

} // namespace

void TrafficDriver::reflect(TypeBuilder<TrafficDriver>& t) {
    t.field("vehicleStatus", &TrafficDriver::vehicleStatus)
        .field("wayMove", &TrafficDriver::wayMove)
        .field("myStatue", &TrafficDriver::myStatue)
        .field("currentNode", &TrafficDriver::currentNode)
        .field("nextNode", &TrafficDriver::nextNode)
        .field("cruiseSpeed", &TrafficDriver::cruiseSpeed)
        .field("cornerSlowdown", &TrafficDriver::cornerSlowdown)
        .field("maxSteerAngle", &TrafficDriver::maxSteerAngle)
        .field("reachDistance", &TrafficDriver::reachDistance)
        .field("sensorLength", &TrafficDriver::sensorLength)
        .field("stopDistance", &TrafficDriver::stopDistance)
        .field("sensorOrigin", &TrafficDriver::sensorOrigin)
        .field("obstacleMask", &TrafficDriver::obstacleMask)
        .state("accelerator", &TrafficDriver::accelerator_)
        .state("steering", &TrafficDriver::steering_)
        .state("brake", &TrafficDriver::brake_)
        .state("laneOffset", &TrafficDriver::laneOffset_)
        .op("ResetRoute", &TrafficDriver::ResetRoute);
}

LayerMask TrafficDriver::defaultObstacleMask() {
    // Everything solid but the ignore-raycast layer; the road nodes' layer leaves at awake.
    LayerMask m = LayerMask::everything();
    m.bits &= ~(1u << 2);
    return m;
}

// The node references are kept; only the lane and the first target are chosen again by
// beginRoute() in the next driving step.
void TrafficDriver::ResetRoute() {
    routeReady_ = false;
}

void TrafficDriver::setControls(float accelerator, float steering, bool brake) {
    accelerator_ = accelerator;
    steering_ = steering;
    brake_ = brake;
}

void TrafficDriver::awake() {
    physics_ = world().services().get<PhysicsWorld>();
    body_ = gameObject().getComponent<RigidBody>();
    // The nodes' finding spheres are markers, never obstacles.
    if (const int nodes = world().settings().nameToLayer(RoadNode::layerName); nodes >= 0)
        obstacleMask.bits &= ~(1u << nodes);
    hits_.reserve(8);
}

// Returns null for a missing node, for one without a RoadNode and at the end of the road, so
// callers need a single test. The sign of travel picks which link counts as onward.
Transform* TrafficDriver::following(Transform* node) const {
    if (!node)
        return nullptr;
    const RoadNode* road = node->gameObject().getComponent<RoadNode>();
    if (!road)
        return nullptr;
    return travelSign() > 0 ? road->nextNode.get() : road->previousNode.get();
}

Vector3 TrafficDriver::lanePoint(const Transform& node) const {
    if (const RoadNode* road = node.gameObject().getComponent<RoadNode>())
        return road->lanePoint(laneOffset_);
    return node.position() + node.right() * laneOffset_;
}

// Chooses laneOffset_ before anything else, because the later test of the target calls
// lanePoint(), which uses it. Returns false when there is no node to start from or to head for,
// and fixedUpdate() then tries again in the next step.
bool TrafficDriver::beginRoute() {
    Transform* base = currentNode ? currentNode.get() : nextNode.get();
    if (!base)
        return false;
    const RoadNode* road = base->gameObject().getComponent<RoadNode>();
    const float width = road ? road->widthDistance : 0;
    if (wayMove == WayMove::Center) {
        laneOffset_ = 0;
    } else if (road && road->isTwoWay()) {
        // The side is taken along the road's own direction, not the car's: with a width of 2, Left
        // gives -2 even for a car driving along the previous links.
        laneOffset_ = wayMove == WayMove::Right ? width : -width;
    } else {
        // One-way roads keep the lane the car was placed in.
        const Vector3 right = road ? road->roadRight() : base->right();
        // The signed distance to the right of the base node. A car 3 m to the right on a road of
        // width 2 is held to 2; a base without a RoadNode has width 0 and so gives 0.
        const float side = Vector3::dot(transform().position() - base->position(), right);
        laneOffset_ = mathf::clamp(side, -width, width);
    }
    if (!nextNode)
        nextNode = following(currentNode.get());
    // A target behind the car (a spawner that wrote the node it came from) gives way to the
    // node ahead in the direction of travel.
    if (currentNode && nextNode) {
        const Vector3 toNext = level(lanePoint(*nextNode) - transform().position());
        if (Vector3::dot(toNext, transform().forward()) < 0)
            if (Transform* ahead = following(currentNode.get()); ahead && ahead != nextNode.get())
                nextNode = ahead;
    }
    return nextNode.get() != nullptr;
}

void TrafficDriver::advancePastReachedNodes() {
    const Vector3 here = transform().position();
    // The step can pass several close nodes, but the limit of four keeps a closed ring of nearby
    // nodes from looping forever. When the links run out, nextNode becomes null and the car is
    // braked.
    for (int i = 0; i < 4 && nextNode; ++i) {
        Transform& target = *nextNode;
        const Vector3 point = lanePoint(target);
        const RoadNode* road = target.gameObject().getComponent<RoadNode>();
        const Vector3 travel =
            (road ? road->roadDirection() : level(target.forward()).normalized()) * travelSign();
        const bool reached = level(point - here).magnitude() < reachDistance;
        // A car that swings wide may never come within reachDistance, so crossing the line through
        // the lane point, square to the direction of travel, counts as well.
        const bool passed = Vector3::dot(level(here - point), travel) > 0;
        if (!reached && !passed)
            return;
        currentNode = nextNode;
        nextNode = following(&target);
    }
}

// Slows with both the sharpness of the turn and the nearness of the node. At a cruise of 40 and a
// slowdown of 0.5, a right-angle turn gives 30 km/h at 10 m from the node and 20 at the node
// itself. With no node after the target there is no turn to measure, so the cruise speed stands.
float TrafficDriver::cornerSpeed() const {
    Transform* b = nextNode.get();
    Transform* c = following(b);
    if (!b || !c)
        return cruiseSpeed;
    const Vector3 here = transform().position();
    const Vector3 in = level(lanePoint(*b) - (currentNode ? lanePoint(*currentNode) : here));
    const Vector3 out = level(lanePoint(*c) - lanePoint(*b));
    const float turn = mathf::clamp01(Vector3::angle(in, out) / 90.0f);
    const float near = 1 - mathf::clamp01(level(lanePoint(*b) - here).magnitude() / cornerReach);
    return cruiseSpeed * (1 - cornerSlowdown * turn * near);
}

float TrafficDriver::clearDistance(bool& playerAhead) {
    playerAhead = false;
    // Returning sensorLength itself means a clear road to the caller, which reacts only to smaller
    // values.
    if (!physics_ || sensorLength <= 0)
        return sensorLength;
    const Vector3 origin = transform().transformPoint(sensorOrigin);
    const Vector3 dir =
        Quaternion::angleAxis(steering_ * sensorTurn, transform().up()) * transform().forward();
    physics_->raycastAll(origin, dir, sensorLength, hits_, obstacleMask);
    Transform& self = transform().root();
    for (const RaycastHit& hit : hits_) {
        GameObject& other = hit.collider->gameObject();
        // The ray may strike the car's own colliders, recognised by a shared root or by the shared
        // body. The first hit that is neither decides, so hits_ must be ordered nearest first.
        if (&other.transform().root() == &self || (hit.rigidbody && hit.rigidbody == body_.get()))
            continue;
        playerAhead = other.compareTag("Player") ||
                      other.transform().root().gameObject().compareTag("Player");
        return hit.distance;
    }
    return sensorLength;
}

void TrafficDriver::fixedUpdate() {
    if (!drivesTraffic())
        return;
    if (!routeReady_)
        routeReady_ = beginRoute();
    if (routeReady_)
        advancePastReachedNodes();

    const RigidBody* body = body_.get();
    const Vector3 velocity = body ? body->velocity() : Vector3::zero();
    const float speed = Vector3::dot(velocity, transform().forward()) * kmhPerMs;

    Transform* target = nextNode.get();
    if (!routeReady_ || !target) {
        setControls(0, 0, true);
        return;
    }

    // Steer for a point a little way along the lane, on into the next stretch near its end.
    const Vector3 here = transform().position();
    const Vector3 b = lanePoint(*target);
    const Vector3 a = currentNode ? lanePoint(*currentNode) : here;
    const Vector3 ab = level(b - a);
    const float length = ab.magnitude();
    const Vector3 dir = length > 1e-3f ? ab / length : level(b - here).normalized();
    const float along = Vector3::dot(level(here - a), dir);
    const float reach = along + lookAhead + std::fabs(speed) / kmhPerMs * lookAheadTime;
    Vector3 aim = a + dir * reach;
    if (reach > length) {
        aim = b;
        if (Transform* c = following(target)) {
            const Vector3 bc = level(lanePoint(*c) - b);
            aim = b + bc.normalized() * std::fmin(reach - length, bc.magnitude());
        }
    }
    const Vector3 local = transform().inverseTransformDirection(level(aim - here));
    const float heading = std::atan2(local.x, local.z) * mathf::Rad2Deg;
    steering_ = mathf::clamp(heading / maxSteerAngle, -1.0f, 1.0f);

    bool playerAhead = false;
    const float clear = clearDistance(playerAhead);
    // With the wheel turned hard a driver eases off, so a tight turn is taken at a speed the
    // tyres can carry round it rather than on full throttle out of a passed corner.
    float wanted =
        std::fmin(cornerSpeed(), cruiseSpeed * (1 - turnSlowdown * std::fabs(steering_)));
    if (clear < sensorLength) {
        if (playerAhead)
            wanted = 0;
        else
            wanted = std::fmin(wanted, cruiseSpeed * mathf::clamp01((clear - stopDistance) /
                                                                    (sensorLength - stopDistance)));
    }

    if (wanted < 0.5f) {
        // Stand still on the brake rather than asking the gearbox for reverse.
        accelerator_ = speed > 2 ? -1.0f : 0.0f;
        brake_ = speed <= 2;
        return;
    }
    brake_ = false;
    accelerator_ = mathf::clamp((wanted - speed) * speedGain, -1.0f, 1.0f);
    if (speed < 5 && accelerator_ < 0)
        accelerator_ = 0;
}

} // namespace vyr
