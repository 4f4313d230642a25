#include "city/CityBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <string_view>

namespace vyr {
namespace {

// Metres of ground below the surface: deep enough that the water's top lies above its bottom.
constexpr float groundDepth = 3;
// Metres of the land trigger below the ground's top, so a character standing at y 0 is inside.
constexpr float triggerBelow = 2;
// Metres of water beyond the island on every side.
constexpr float waterReach = 800;

int layerOr(World& world, const char* name, int fallback) {
    const int l = world.settings().nameToLayer(name);
    return l >= 0 ? l : fallback;
}

} // namespace

CityBuilder::CityBuilder(World& world, Transform& city, const CityPlan& plan)
    : world_(world)
    , city_(city)
    , plan_(plan)
    , geo_(plan)
    , random_(plan.buildings.seed) {
    ground_ = layerOr(world, "Ground", 0);
    building_ = layerOr(world, "Building", 0);
    sidewalk_ = layerOr(world, "Sidewalk", 0);
    trigger_ = layerOr(world, "Trigger", 0);
    roadNode_ = layerOr(world, "RoadNode", 0);
    missionNode_ = layerOr(world, "MissionNode", roadNode_);
}

std::string CityBuilder::numbered(const char* what, int k) {
    return std::string(what) + " " + std::to_string(k);
}

GameObject& CityBuilder::group(std::string name) {
    GameObject& g = world_.createObject(std::move(name), &city_, false);
    groups_.push_back(&g);
    return g;
}

GameObject& CityBuilder::block(Transform& parent, std::string name, Vector2 center, Vector2 along,
                               float base, Vector3 size, Color color, int layer, bool solid,
                               const char* mesh) {
    GameObject& o = world_.createObject(std::move(name), &parent);
    o.setLayer(layer);
    const float yaw = std::atan2(along.x, along.y) * mathf::Rad2Deg;
    o.transform().setLocalPosition({center.x, base + size.y * 0.5f, center.y});
    o.transform().setLocalRotation(Quaternion::euler(0, yaw, 0));
    // The cylinder primitive is 2 m tall (like the capsule): halve its height scale and give
    // the collider the full height instead.
    const bool cylinder = std::string_view(mesh) == "Cylinder";
    o.transform().setLocalScale(cylinder ? Vector3{size.x, size.y * 0.5f, size.z} : size);
    auto* r = o.addComponent<MeshRenderer>();
    r->setMeshName(mesh);
    r->setColor(color);
    if (solid)
        o.addComponent<BoxCollider>()->size = {1, cylinder ? 2.0f : 1.0f, 1};
    return o;
}

void CityBuilder::build() {
    buildLand();
    buildStreets();
    buildRoutes();
    buildAreas();
    buildLandmarks();
    buildBlocks();
    buildRunway();
    for (GameObject* g : groups_)
        world_.release(*g);
    // The cars wake on ground that stands.
    buildParkedCars();
}

void CityBuilder::buildLand() {
    GameObject& land = group("Land");
    const float size = plan_.islandSize;
    block(land.transform(), "Ground", {0, 0}, {0, 1}, -groundDepth, {size, groundDepth, size},
          plan_.groundColor, ground_, true);
    const float water = size + 2 * waterReach;
    block(land.transform(), "Water", {0, 0}, {0, 1}, plan_.waterLevel - 1, {water, 1, water},
          plan_.waterColor, 0, false);
    // One trigger over the whole land: leaving it anywhere means being in the water.
    GameObject& t = world_.createObject("Land Trigger", &land.transform());
    t.setTag("water");
    t.setLayer(trigger_);
    const float height = plan_.landTriggerHeight + triggerBelow;
    t.transform().setLocalPosition({0, plan_.landTriggerHeight - height * 0.5f, 0});
    auto* box = t.addComponent<BoxCollider>();
    box->size = {size, height, size};
    box->isTrigger = true;
}

bool CityBuilder::reserved(const MapRect& r) const {
    for (const CityPlan::Area& a : plan_.areas)
        if (MapRect::fromBounds(a.min, a.max).overlaps(r))
            return true;
    for (const CityPlan::Landmark& m : plan_.landmarks) {
        const float gap = plan_.buildings.setback;
        if (MapRect{m.at, {1, 0}, m.size.x * 0.5f + gap, m.size.z * 0.5f + gap}.overlaps(r))
            return true;
    }
    if (plan_.runway.present) {
        const Vector2 c{plan_.runway.clearance, plan_.runway.clearance};
        if (MapRect::fromBounds(plan_.runway.min - c, plan_.runway.max + c).overlaps(r))
            return true;
    }
    return false;
}

} // namespace vyr
