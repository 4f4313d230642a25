// The traffic routes (closed loops of road nodes the spawned traffic drives) and the cars the
// city parks at the kerb.

#include "city/CityBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/kits/traffic/TrafficDriver.h"

#include <cmath>

namespace vyr {
namespace {

// Metres above the road a car is put down at, so its wheels settle onto it.
constexpr float dropHeight = 0.5f;
// Metres between a parked car's middle and the kerb.
constexpr float kerbGap = 1.3f;

float yawOf(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * mathf::Rad2Deg;
}

} // namespace

void CityBuilder::buildRoutes() {
    GameObject& routes = group("Routes");
    for (const CityPlan::Route& route : plan_.routes) {
        GameObject& holder = world_.createObject(route.name, &routes.transform());
        std::vector<RoadNode*> nodes;
        for (size_t c = 0; c < route.corners.size(); ++c) {
            const Vector2 a = route.corners[c];
            const Vector2 b = route.corners[(c + 1) % route.corners.size()];
            const CityGeometry::Segment* g = geo_.segmentAlong(a, b);
            const float lane = g ? plan_.streets[size_t(g->street)].lane : 2.0f;
            const int n = route.nodesFrom(c);
            for (int k = 0; k < n; ++k) {
                const Vector2 p = a + (b - a) * (float(k) / float(n));
                GameObject& o =
                    world_.createObject(numbered("Node", int(nodes.size())), &holder.transform());
                o.setLayer(roadNode_);
                o.transform().setLocalPosition({p.x, nodeHeight, p.y});
                auto* node = o.addComponent<RoadNode>();
                node->widthDistance = lane;
                node->mode = route.twoWay ? RoadNode::twoWayMode : "";
                nodes.push_back(node);
            }
        }
        // A closed loop: traffic drives round it for ever.
        for (size_t k = 0; k < nodes.size(); ++k) {
            nodes[k]->previousNode = &nodes[(k + nodes.size() - 1) % nodes.size()]->transform();
            nodes[k]->nextNode = &nodes[(k + 1) % nodes.size()]->transform();
        }
    }
}

GameObject* CityBuilder::placeCar(const std::string& name, Vector3 position, float yaw) {
    std::string error, fallbackError;
    TemplateLibrary& templates = world_.scenes().templates();
    const Template* t = templates.get(plan_.carTemplate, error);
    if (!t) {
        t = templates.get(plan_.fallbackCarTemplate, fallbackError);
        if (!t) {
            if (log::firstTime("CityLayout.carTemplate"))
                log::error("CityLayout: no car template, the city's cars are left out: {}; {}",
                           error, fallbackError);
            return nullptr;
        }
        if (log::firstTime("CityLayout.carTemplate"))
            log::warn("CityLayout: car template \"{}\" unavailable ({}); using \"{}\"",
                      plan_.carTemplate, error, plan_.fallbackCarTemplate);
    }
    // Scene roots: the game's vehicles drive as roots of their own (they leave any folder they
    // are put in when they wake).
    GameObject* car = world_.instantiate(*t, position, Quaternion::euler(0, yaw, 0));
    if (!car)
        return nullptr;
    car->setName(name);
    // The city's own cars stay and hold no place in the population: the despawner is for the
    // members spawned round the player, and a parked car taken and left must not give back a
    // place it never had.
    std::vector<Despawner*> despawners;
    car->getComponentsInChildren(despawners, true);
    for (Despawner* d : despawners) {
        d->setEnabled(false);
        d->human = d->vehicle = false;
    }
    return car;
}

void CityBuilder::buildParkedCars() {
    for (const CityPlan::ParkedCar& plan : plan_.parked) {
        const CityPlan::Street& street = *plan_.findStreet(plan.street);
        const Vector2 a = street.points[0], b = street.points[1];
        const Vector2 dir = (b - a).normalized();
        const Vector2 right{dir.y, -dir.x};
        const float side = plan.rightSide ? 1.0f : -1.0f;
        const Vector2 p =
            a + dir * plan.at + right * (side * (street.carriageway * 0.5f - kerbGap));
        // Parked with the traffic of its side: facing along the street on the right.
        const Vector3 facing{dir.x * side, 0, dir.y * side};
        GameObject* car = placeCar(plan.name, {p.x, dropHeight, p.y}, yawOf(facing));
        if (!car)
            continue;
        if (auto* driver = car->getComponent<TrafficDriver>())
            driver->vehicleStatus = VehicleStatus::EmptyOff;
    }
}

} // namespace vyr
