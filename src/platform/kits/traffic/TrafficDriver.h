#pragma once
// The traffic driver on a vehicle's root: holds who drives the vehicle (VehicleStatus) and,
// while traffic drives it, follows the road nodes in its lane at a cruising speed, slows behind
// obstacles, stops for the player and produces the accelerator, steering and brake that the
// vehicle's controller reads.

#include "platform/engine/Component.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"
#include "platform/kits/traffic/VehicleStatus.h"
#include "platform/physics/RaycastHit.h"

#include <string>
#include <vector>

namespace vyr {

class PhysicsWorld;
class RigidBody;
class RoadNode;

// The side of the road a traffic car keeps to, seen along the road's direction.
enum class WayMove : int32_t { Center = 1, Right = 2, Left = 3 };

class TrafficDriver : public Component {
public:
    static constexpr const char* forwardStatue = "PreviousPoint";
    static constexpr const char* backwardStatue = "NextPoint";

    static void reflect(TypeBuilder<TrafficDriver>& t);

    VehicleStatus vehicleStatus = VehicleStatus::AI; // who sits at the wheel
    WayMove wayMove = WayMove::Right;                // the lane on a two-way road
    // "PreviousPoint": the car came from the previous side and drives along the next links;
    // "NextPoint": it drives along the previous links.
    std::string myStatue = forwardStatue;
    Ref<Transform> currentNode; // the node the car last passed (or was placed at)
    Ref<Transform> nextNode;    // the node it heads for

    float cruiseSpeed = 40;      // km/h on a straight, clear road
    float cornerSlowdown = 0.5f; // share of the cruising speed dropped for a right-angle turn
    float maxSteerAngle = 30;    // degrees of heading error that call for full steering
    float reachDistance = 4;     // metres from a node's lane point that count as reached
    float sensorLength = 15;     // metres of road watched ahead of the front bumper
    float stopDistance = 5;      // metres from an obstacle at which the car stands still
    Vector3 sensorOrigin{0, 0.6f, 2.4f}; // where the watch ray starts, in the car's frame
    LayerMask obstacleMask = defaultObstacleMask(); // what the watch ray sees

    // The controls produced by the last fixed step (read by the controllers for AI and police).
    float accelerator() const { return accelerator_; }
    float steering() const { return steering_; }
    bool brake() const { return brake_; }
    // Metres right of the road's centre line (along its direction) that the car keeps to.
    float laneOffset() const { return laneOffset_; }
    bool drivesTraffic() const {
        return vehicleStatus == VehicleStatus::AI || vehicleStatus == VehicleStatus::PoliceCar;
    }
    // Forgets the route so the next step starts again from currentNode and nextNode (after a
    // spawner or the game has placed the car anew).
    void ResetRoute();
    // Sets the controls by hand (tests, scripted scenes); the next step of driving replaces them.
    void setControls(float accelerator, float steering, bool brake);

    static LayerMask defaultObstacleMask();

protected:
    void awake() override;
    void fixedUpdate() override;

private:
    // +1 along the next links, -1 along the previous links.
    float travelSign() const { return myStatue == backwardStatue ? -1.0f : 1.0f; }
    // The node after `node` in the direction of travel.
    Transform* following(Transform* node) const;
    // The lane point at a node: beside its centre by the lane offset.
    Vector3 lanePoint(const Transform& node) const;
    // Picks the lane and the first target when the route starts.
    bool beginRoute();
    void advancePastReachedNodes();
    // Cruising speed for the coming turn, km/h.
    float cornerSpeed() const;
    // The free road ahead, metres (sensorLength when clear); sets playerAhead.
    float clearDistance(bool& playerAhead);

    PhysicsWorld* physics_ = nullptr; // for the watch ray; none means a clear road
    Ref<RigidBody> body_;             // the car's body: its speed, and its own hits to skip
    bool routeReady_ = false;         // lane and first target chosen
    float laneOffset_ = 0;            // metres right of the road's centre line
    float accelerator_ = 0;           // -1..1, the last step's
    float steering_ = 0;              // -1..1
    bool brake_ = false;              // hand brake: held while standing
    std::vector<RaycastHit> hits_;    // reused by the watch ray
};

} // namespace vyr
