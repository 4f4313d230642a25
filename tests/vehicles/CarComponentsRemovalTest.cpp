#include "vehicles/VehicleComponentsTestSupport.h"

#include "combat/AIContoller.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"

#include <functional>

namespace vyr::test {
namespace {

struct RemovalCase {
    const char* name;
    bool bike;
    bool destroyedAfterUse;
    bool population;
    // Compared only when the row has a population.
    int liveVehiclesAfter; // of 3
    bool removed;
};

class RemovalAfterUse : public VehicleComponentsTest,
                        public testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalAfterUse, CalledEveryFrameItCountsAndRemovesTheVehicleOnce) {
    const RemovalCase& c = GetParam();
    AIContoller* population = nullptr;
    if (c.population) {
        population = world.createObject("AI Controller").addComponent<AIContoller>();
        population->currentVehicles = 3;
    }
    GameObject* root = nullptr;
    std::function<void()> climbOut;
    if (c.bike) {
        ComponentBike b = buildBike();
        b.bike->DestroyedAfterUSe = c.destroyedAfterUse;
        root = b.root;
        climbOut = [bike = b.bike] { bike->DestroyCarAfterUse(); };
    } else {
        ComponentCar car = buildCar();
        car.car->DestroyedAfterUSe = c.destroyedAfterUse;
        root = car.root;
        climbOut = [component = car.car] { component->DestroyCarAfterUse(); };
    }
    wake(*root);
    Ref<GameObject> vehicle = root;
    // Boarding calls it every frame while the player climbs out.
    for (int f = 0; f < int(4.9f * 60); ++f) {
        climbOut();
        frames(1);
    }
    EXPECT_TRUE(vehicle) << "still there before 5 s";
    seconds(0.2f);
    EXPECT_EQ(!vehicle, c.removed);
    if (population) {
        EXPECT_EQ(population->currentVehicles, c.liveVehiclesAfter);
    }
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

const RemovalCase removalCases[] = {
    {.name = "AUsedCarIsCountedOffOnceAndRemovedAfterFiveSeconds",
     .bike = false,
     .destroyedAfterUse = true,
     .population = true,
     .liveVehiclesAfter = 2,
     .removed = true},
    {.name = "ACarKeptAfterUseStaysAndCounts",
     .bike = false,
     .destroyedAfterUse = false,
     .population = true,
     .liveVehiclesAfter = 3,
     .removed = false},
    {.name = "AUsedBikeIsCountedOffOnceAndRemovedAfterFiveSeconds",
     .bike = true,
     .destroyedAfterUse = true,
     .population = true,
     .liveVehiclesAfter = 2,
     .removed = true},
    {.name = "ABikeKeptAfterUseStays",
     .bike = true,
     .destroyedAfterUse = false,
     .population = true,
     .liveVehiclesAfter = 3,
     .removed = false},
    {.name = "WithoutAPopulationManagerAUsedCarIsStillRemoved",
     .bike = false,
     .destroyedAfterUse = true,
     .population = false,
     .liveVehiclesAfter = 0,
     .removed = true},
};

INSTANTIATE_TEST_SUITE_P(CarComponents, RemovalAfterUse, testing::ValuesIn(removalCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
