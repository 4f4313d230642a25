#include "combat/SpawnerTestSupport.h"

#include "platform/kits/traffic/TrafficDriver.h"

#include <cmath>

namespace vyr::test {
namespace {

// Where a traffic car may be put down: on a node in the distance band that the camera (at the
// origin, looking north) cannot see, clear of other cars, above the ground, within the limit.
struct CarCase {
    const char* name;
    float x, z;     // the node, metres
    float y = 0.3f; // the node's height (below the ground: no ground under it)
    bool carBeside = false;
    bool atLimit = false;
    bool made;
    bool timerReset; // the node qualified, so the countdown starts again
};

const CarCase carCases[] = {
    {.name = "BehindTheCameraInTheBand", .x = 0, .z = -150, .made = true, .timerReset = true},
    {.name = "JustInsideTheBand", .x = 0, .z = -51, .made = true, .timerReset = true},
    {.name = "InSightAhead", .x = 0, .z = 150, .made = false, .timerReset = false},
    {.name = "TooNear", .x = 0, .z = -49, .made = false, .timerReset = false},
    {.name = "TooFar", .x = 0, .z = -251, .made = false, .timerReset = false},
    {.name = "BesideACarAlreadyThere",
     .x = 0,
     .z = -150,
     .carBeside = true,
     .made = false,
     .timerReset = true},
    {.name = "NoGroundBelow", .x = 0, .z = -150, .y = -5, .made = false, .timerReset = true},
    {.name = "LimitReached", .x = 0, .z = -150, .atLimit = true, .made = false, .timerReset = true},
};

class TrafficPlacement : public SpawnerTest, public testing::WithParamInterface<CarCase> {};

TEST_P(TrafficPlacement, ACarGoesOnlyOnAnUnseenClearNodeWithinTheLimit) {
    const CarCase& c = GetParam();
    manager->humansPrefabs.clear();
    wakePopulation();
    RoadNode& at = node(c.x, c.z, false, c.y);
    if (c.carBeside)
        standingCar(c.x + 10, c.z);
    if (c.atLimit)
        manager->currentVehicles = manager->maxVehicles;
    frames(1);
    EXPECT_EQ(live("AIVehicle"), c.made ? 1 : 0);
    EXPECT_EQ(manager->currentVehicles, c.atLimit ? manager->maxVehicles : (c.made ? 1 : 0));
    EXPECT_FLOAT_EQ(spawner->vehicleTimer(), c.timerReset ? spawner->InstantiateTime : 0);
    if (!c.made)
        return;
    // Put down above the ground below the node, facing its next node (east), shifted sideways
    // by at most half the lane width.
    const Transform& car = first("AIVehicle")->transform();
    EXPECT_NEAR(car.position().y, CreateAI::carDropHeight, 1e-3f);
    EXPECT_NEAR(car.position().x, c.x, 1e-3f);
    EXPECT_LE(std::abs(car.position().z - c.z), at.widthDistance * 0.5f + 1e-3f);
    EXPECT_GT(car.forward().x, 0.999f);
    const auto* driver = car.gameObject().getComponent<TrafficDriver>();
    EXPECT_EQ(driver->currentNode.get(), &at.transform());
    EXPECT_EQ(driver->nextNode.get(), at.nextNode.get());
    EXPECT_EQ(driver->myStatue, TrafficDriver::forwardStatue);
    EXPECT_EQ(driver->wayMove, WayMove::Right);
}

INSTANTIATE_TEST_SUITE_P(CreateAI, TrafficPlacement, testing::ValuesIn(carCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On a two-way road the lane is drawn: against the links the car faces the previous node and
// heads for the node's next one (the driver turns it round), along them the other way; either
// way it stands the full lane width to its own right of the node.
TEST_F(SpawnerTest, OnATwoWayRoadTheCarTakesTheLaneItFacesAndStandsInIt) {
    manager->humansPrefabs.clear();
    wakePopulation();
    bool sawLeft = false, sawRight = false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        RoadNode& at = node(0, -150, true);
        spawner->InstantiateVehicle(at);
        GameObject* car = spawner->AiVehicleCreated();
        ASSERT_NE(car, nullptr);
        const auto* driver = car->getComponent<TrafficDriver>();
        const bool left = driver->wayMove == WayMove::Left;
        (left ? sawLeft : sawRight) = true;
        const Vector3 facing = car->transform().forward();
        EXPECT_NEAR(facing.x, left ? -1.0f : 1.0f, 1e-3f);
        EXPECT_EQ(driver->myStatue,
                  left ? TrafficDriver::backwardStatue : TrafficDriver::forwardStatue);
        EXPECT_EQ(driver->nextNode.get(), left ? at.nextNode.get() : at.previousNode.get());
        const Vector3 shift = car->transform().position() - at.transform().position();
        EXPECT_NEAR(Vector3::dot(shift, car->transform().right()), at.widthDistance, 1e-3f);
        world.destroyImmediate(*car);
        world.destroyImmediate(at.gameObject());
        manager->currentVehicles = 0;
    }
    EXPECT_TRUE(sawLeft && sawRight) << "both lanes are drawn";
}

// Police cars: a farther band, no clearance check, their own count, and never the last of two
// or more templates.
TEST_F(SpawnerTest, APoliceCarTwoHundredMetresOffStandsOnTheGroundFacingTheNextNode) {
    manager->humansPrefabs.clear();
    manager->vehiclesPrefabs.clear();
    manager->policeVehiclePrefabs.push_back(templateNamed("SpawnSparePoliceCar"));
    manager->maxPoliceVehicle = 6;
    wakePopulation();
    spawner->ActivatePoliceVehicle(6);
    const RoadNode& at = node(0, -200);
    standingCar(10, -200); // no clearance rule for police
    for (int k = 1; k < 6; ++k)
        node(-120 + 40.0f * float(k), -160);
    frames(1);
    ASSERT_EQ(live("AIPoliceVehicle"), 6);
    EXPECT_EQ(manager->currentPoliceVehicle, 6);
    EXPECT_EQ(manager->currentVehicles, 0);
    std::vector<TrafficDriver*> drivers;
    world.findObjectsOfType(drivers);
    for (const TrafficDriver* d : drivers) {
        EXPECT_NE(d->cruiseSpeed, 99.0f) << "the spare template was used";
        if (d->currentNode.get() != &at.transform())
            continue;
        const Transform& car = d->transform();
        EXPECT_NEAR(car.position().y, CreateAI::carDropHeight, 1e-3f);
        EXPECT_GT(car.forward().x, 0.999f);
    }
    frames(1);
    EXPECT_EQ(live("AIPoliceVehicle"), 6) << "the limit holds";
}

// Both kinds of car count down one timer, as pedestrians and officers share the other: a timer
// the first kind has just reset is counted down again by the second in the same frame.
TEST_F(SpawnerTest, TwoKindsOnOneTimerRunItDownTwiceAsFast) {
    wakePopulation();
    spawner->ActivatePoliceMan(3);
    spawner->ActivatePoliceVehicle(2);
    node(0, -150);
    frames(1);
    const float dt = float(frameTime);
    EXPECT_NEAR(spawner->humanTimer(), spawner->InstantiateTime - dt, 1e-5f);
    EXPECT_NEAR(spawner->vehicleTimer(), spawner->InstantiateTime - dt, 1e-5f);
    frames(10);
    EXPECT_NEAR(spawner->humanTimer(), spawner->InstantiateTime - 21 * dt, 1e-4f);
    EXPECT_NEAR(spawner->vehicleTimer(), spawner->InstantiateTime - 21 * dt, 1e-4f);
    spawner->DeactivatePolice();
    frames(10);
    EXPECT_NEAR(spawner->humanTimer(), spawner->InstantiateTime - 31 * dt, 1e-4f);
}

} // namespace
} // namespace vyr::test
