#pragma once
// Expands a checked CityPlan into scene objects under the city's own object: ground, water and
// the land trigger, streets with pavements, markings and road nodes, plazas and parks,
// buildings and landmarks and the runway; then the cars parked at the kerb, as scene roots. Every
// group is built held back and released together, so nothing of the city wakes before all of
// it stands.

#include "city/CityGeometry.h"
#include "city/CityPlan.h"
#include "platform/engine/Random.h"
#include "platform/engine/math/Color.h"

#include <string>
#include <vector>

namespace vyr {

class GameObject;
class Transform;
class World;

class CityBuilder {
public:
    // The height of road node markers above the road, metres.
    static constexpr float nodeHeight = 0.3f;

    CityBuilder(World& world, Transform& city, const CityPlan& plan);
    void build();

private:
    // A box (or other primitive) standing on the map: centre on the map, base height, size
    // (across, height, along) turned so that "along" follows `along`.
    GameObject& block(Transform& parent, std::string name, Vector2 center, Vector2 along,
                      float base, Vector3 size, Color color, int layer, bool solid,
                      const char* mesh = "Cube");
    GameObject& group(std::string name);
    // "Building 3": the generated objects' names.
    static std::string numbered(const char* what, int k);

    void buildLand();
    void buildStreets();
    void buildStreet(Transform& parent, const CityGeometry::Segment& g, int index, int count);
    void buildMarkings(Transform& parent, const CityGeometry::Segment& g, const std::string& tag);
    void buildCrossings(Transform& parent, const CityGeometry::Segment& g, const std::string& tag);
    void buildMissionNodes(Transform& parent, const CityPlan::Street& street);
    void buildRoutes();
    void buildAreas();
    void buildLandmarks();
    void buildBlocks();
    void buildRunway();
    void buildParkedCars();
    GameObject* placeCar(const std::string& name, Vector3 position, float yaw);

    // The footprint of the lot from `start` along g, `width` long, on one side, with a depth
    // drawn from the rules and the setback kept.
    MapRect lot(const CityGeometry::Segment& g, int side, float start, float width);
    // A building's height drawn from the district it stands in, metres.
    float heightAt(Vector2 p);
    static bool inside(const MapRect& land, const MapRect& r);
    // Map rectangles no building may touch: areas, landmarks and the runway.
    bool reserved(const MapRect& r) const;

    World& world_;
    Transform& city_;
    const CityPlan& plan_;
    CityGeometry geo_;
    Random random_;                   // the building rules' own, seeded by the layout
    std::vector<GameObject*> groups_; // held back until everything is built
    std::vector<MapRect> placed_;     // footprints of the buildings so far
    int ground_ = 0, building_ = 0, sidewalk_ = 0, trigger_ = 0, roadNode_ = 0, missionNode_ = 0;
};

} // namespace vyr
