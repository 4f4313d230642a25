#include "city/CityGeometry.h"
#include "city/CityTestSupport.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/RigidBody.h"

#include <cmath>

namespace vyr::test {
namespace {

// The city's own traffic, driven by the real physics on the virtual clock: every placed car
// drives its loop, stays on the carriageway and keeps upright.
TEST(CityTraffic, PlacedCarsDriveTheirLoopsWithoutLeavingTheRoad) {
    CityWorld city;
    city.placeCity();
    const CityGeometry geo(shippedPlan());
    std::vector<GameObject*> cars;
    for (const CityPlan::Car& c : shippedPlan().cars)
        cars.push_back(city.find(c.name));
    ASSERT_FALSE(cars.empty());
    for (GameObject* car : cars)
        ASSERT_NE(car, nullptr);
    std::vector<Vector3> start;
    std::vector<Transform*> firstNode;
    for (GameObject* car : cars) {
        start.push_back(car->transform().position());
        firstNode.push_back(car->getComponent<TrafficDriver>()->currentNode.get());
    }
    for (int second = 0; second < 12; ++second) {
        city.frames(60);
        for (GameObject* car : cars) {
            const Vector3 p = car->transform().position();
            // The car's middle on some carriageway, a metre's slack for cutting a corner.
            EXPECT_TRUE(geo.onCarriageway(MapRect{{p.x, p.z}, {1, 0}, 0.1f, 0.1f}, -1.0f))
                << car->path() << " left the road at " << p.x << ", " << p.z << " after "
                << second + 1 << " s";
            EXPECT_GT(car->transform().up().y, 0.9f) << car->path();
        }
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        const Vector3 moved = cars[i]->transform().position() - start[i];
        EXPECT_GT(std::hypot(moved.x, moved.z), 40.0f) << cars[i]->path() << " hardly moved";
        EXPECT_NE(cars[i]->getComponent<TrafficDriver>()->currentNode.get(), firstNode[i])
            << cars[i]->path() << " passed nodes of its loop";
    }
}

} // namespace
} // namespace vyr::test
