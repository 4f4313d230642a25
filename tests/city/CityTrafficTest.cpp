#include "city/CityGeometry.h"
#include "city/CityTestSupport.h"
#include "combat/AIContoller.h"
#include "combat/CreateAI.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/kits/traffic/TrafficDriver.h"

#include <cmath>

namespace vyr::test {
namespace {

// The city's traffic is the spawner's: a car it puts on the first node of every loop drives
// that loop on the real physics, on the virtual clock, stays on the carriageway and upright.
TEST(CityTraffic, SpawnedTrafficDrivesEveryLoopWithoutLeavingTheRoad) {
    CityWorld city;
    city.placeCity();
    GameObject& population = city.world.createObject("Population Manager", nullptr, false);
    auto* manager = population.addComponent<AIContoller>();
    const TemplateRef car = city.templateNamed("TrafficCar");
    ASSERT_NE(car.target, nullptr);
    manager->vehiclesPrefabs = {car};
    city.world.release(population);
    GameObject& player = city.world.createObject("Player");
    manager->player = &player.transform();
    auto* spawner = player.addComponent<CreateAI>();
    spawner->createVehicles = spawner->createHumans = false; // only the cars placed here

    const CityGeometry geo(shippedPlan());
    std::vector<GameObject*> cars;
    std::vector<std::string> loops;
    for (const CityPlan::Route& route : shippedPlan().routes) {
        GameObject* first = city.find("City/Routes/" + route.name + "/Node 1");
        ASSERT_NE(first, nullptr) << route.name;
        GameObject* before = spawner->AiVehicleCreated();
        spawner->InstantiateVehicle(*first->getComponent<RoadNode>());
        ASSERT_NE(spawner->AiVehicleCreated(), before) << "no car on " << route.name;
        cars.push_back(spawner->AiVehicleCreated());
        loops.push_back(route.name);
    }
    std::vector<Vector3> start;
    std::vector<Transform*> firstNode;
    for (GameObject* c : cars) {
        start.push_back(c->transform().position());
        firstNode.push_back(c->getComponent<TrafficDriver>()->currentNode.get());
    }
    for (int second = 0; second < 12; ++second) {
        city.frames(60);
        for (size_t i = 0; i < cars.size(); ++i) {
            const GameObject* c = cars[i];
            const Vector3 p = c->transform().position();
            // The car's middle on some carriageway, a metre's slack for cutting a corner.
            EXPECT_TRUE(geo.onCarriageway(MapRect{{p.x, p.z}, {1, 0}, 0.1f, 0.1f}, -1.0f))
                << loops[i] << "'s car left the road at " << p.x << ", " << p.z << " after "
                << second + 1 << " s";
            EXPECT_GT(c->transform().up().y, 0.9f) << loops[i];
        }
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        const Vector3 moved = cars[i]->transform().position() - start[i];
        EXPECT_GT(std::hypot(moved.x, moved.z), 40.0f) << loops[i] << "'s car hardly moved";
        EXPECT_NE(cars[i]->getComponent<TrafficDriver>()->currentNode.get(), firstNode[i])
            << loops[i] << "'s car passed nodes of its loop";
    }
}

} // namespace
} // namespace vyr::test
