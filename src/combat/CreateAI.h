#pragma once
// The population spawner, carried along with the player: at a steady rate it puts pedestrians
// and police officers on the walkable mesh round the player, and traffic and police cars on the
// road nodes the camera cannot see, within the population manager's limits. Each member it
// makes carries a despawner that gives its place back once.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

namespace vyr {

class AIContoller;
class Collider;
class NavMesh;
class PhysicsWorld;
class RoadNode;
struct Template;

class CreateAI : public Component {
public:
    // Where cars are looked for and placed, metres from the spawner (search radius, then the
    // band of distances a node must lie in).
    static constexpr float policeSearchRadius = 500, policeMinDistance = 100;
    static constexpr float trafficSearchRadius = 300, trafficMinDistance = 50;
    static constexpr float carMaxDistance = 250;
    // People: a random point this far round the spawner, and how far the mesh may be from it.
    static constexpr float peopleRadius = 50;
    static constexpr float pedestrianSampleDistance = 5, policeManSampleDistance = 50;
    // Random points one spawn may draw before it gives up: of the points in the sphere only
    // about one in seven lies within 5 m of the street's height, so a single draw would leave a
    // flat city nearly empty of pedestrians.
    static constexpr int peoplePointTries = 8;
    // An officer is not put down within this many metres of people or cars.
    static constexpr float policeManClearance = 25;
    // Metres above the ground below a node that a car is put down at.
    static constexpr float carDropHeight = 0.5f;

    static void reflect(TypeBuilder<CreateAI>& t);

    LayerMask nodeMask = LayerMask::everything(); // layers searched for road nodes
    float InstantiateTime = 2;                    // seconds between spawns of one kind
    bool createVehicles = true;                   // spawn traffic
    bool createHumans = true;                     // spawn pedestrians
    Ref<AIContoller> AICScript;                   // the population manager, taken at wake
    float offsetDistance = 25;                    // clearance round a node: no car within it
    bool isPolice = false;                        // police switched on
    bool isPoliceVehicle = false;                 // police cars on
    bool isPoliceMan = false;                     // police officers on

    void ActivatePoliceMan(int totalPoliceMan);
    void ActivatePoliceVehicle(int totalPoliceVehicle);
    // Switches police off and removes every police car in the scene; the counts stay.
    void DeactivatePolice();
    // One car at a road node, when the limit and the ground below it allow.
    void InstantiateVehicle(RoadNode& node);
    void InstantiatePoliceVehicle(RoadNode& node);
    // One person on the mesh near the spawner, when the limit allows.
    void CeateAIHuman(const Template& source);
    void CreateAIPoliceMan(const Template& source);

    // Countdowns, seconds (shared: see update()).
    float vehicleTimer() const { return vehicleTimer_; }
    float humanTimer() const { return humanTimer_; }
    // The last car made and the template drawn last (null before the first).
    GameObject* AiVehicleCreated() const { return AiVehicleCreated_.get(); }
    const Template* AIVehicle() const { return AIVehicle_; }

protected:
    void awake() override;
    void update() override;

private:
    enum class Kind { Human, PoliceMan, Vehicle, PoliceVehicle };

    // Counts a timer down; true when it has run out (the kind spawns this frame).
    bool runDown(float& timer) const;
    // Tries every node in the distance band that the main camera cannot see.
    void spawnCarsAtNodes(float searchRadius, float minDistance, bool police);
    // Below the node onto the ground, facing down the road, shifted into a lane.
    void placeCar(RoadNode& node, const Template& source, Kind kind);
    // A point on the mesh near the spawner, or false.
    bool peoplePoint(float sampleDistance, int areaMask, Vector3& out) const;
    bool clearOfTag(Vector3 centre, float radius, const char* tagA, const char* tagB);
    // Places a copy and sees that its despawner gives back the place it was counted in.
    GameObject* spawn(const Template& source, Vector3 position, Kind kind);

    float vehicleTimer_ = 0;
    float humanTimer_ = 0;
    Ref<GameObject> AiVehicleCreated_;
    const Template* AIVehicle_ = nullptr;
    int randomWay_ = 0; // last lane choice on a two-way road
    PhysicsWorld* physics_ = nullptr;
    NavMesh* nav_ = nullptr;
    std::vector<Collider*> nodes_;  // reused by the node search
    std::vector<Collider*> nearby_; // reused by the clearance checks
};

} // namespace vyr
