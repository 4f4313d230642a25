// A street crowd that is neither added to nor thinned allocates nothing from frame to frame: the
// people wander, animate and bump into each other, the cars stand on their wheels, and a car
// that leaves hands the step of the others to other wheels. The whole frame is counted, so every
// module the crowd runs through is held to it.

#include "combat/PeopleTestSupport.h"
#include "combat/StreetCharacter.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/physics/WheelCollider.h"
#include "support/AllocationCounter.h"

#include <algorithm>

namespace vyr::test {
namespace {

using StreetCrowdAllocation = PeopleTest;

TEST_F(StreetCrowdAllocation, ASteadyCrowdAllocatesNothingPerFrame) {
    std::vector<GameObject*> walkers;
    for (int i = 0; i < 8; ++i)
        walkers.push_back(place("Pedestrian", {-21.0f + 6.0f * float(i), 0, float(i % 3) * 4 - 4}));
    std::vector<GameObject*> cars;
    for (int i = 0; i < 3; ++i)
        cars.push_back(place("TrafficCar", {-20.0f + 20.0f * float(i), 0.6f, 25}, 90));
    ASSERT_TRUE(std::none_of(walkers.begin(), walkers.end(), [](auto* w) { return !w; }));
    ASSERT_TRUE(std::none_of(cars.begin(), cars.end(), [](auto* c) { return !c; }));
    seconds(4);
    // The first car leaves: Bullet's list of wheel hooks closes up, so another of each
    // remaining car's wheels may now be the one that steps its car.
    world.destroy(*cars.front());
    frames(1);

    std::vector<Vector3> from;
    for (GameObject* w : walkers)
        from.push_back(w->transform().position());
    {
        AllocationCounter counter;
        seconds(10);
        EXPECT_EQ(counter.count(), 0u) << "allocations in 600 steady frames";
    }

    float walked = 0;
    for (size_t i = 0; i < walkers.size(); ++i)
        walked += Vector3::distance(from[i], walkers[i]->transform().position());
    EXPECT_GT(walked, 20.0f) << "the crowd was out walking, not standing about";
    for (size_t i = 1; i < cars.size(); ++i) {
        std::vector<WheelCollider*> wheels;
        cars[i]->getComponentsInChildren(wheels);
        ASSERT_EQ(wheels.size(), 4u);
        for (WheelCollider* w : wheels)
            EXPECT_TRUE(w->isGrounded()) << cars[i]->name() << " stands on all four wheels";
    }
}

// A newcomer's first wander target is drawn over the mesh's box without building the mesh's
// triangles: it costs no allocation and lands on the ground.
TEST_F(StreetCrowdAllocation, TheFirstWanderTargetIsDrawnWithoutAllocating) {
    Vector3 low, high, target;
    float size = -1;
    Random random(7);
    bool drawn = false;
    {
        AllocationCounter counter;
        drawn = randomWanderTarget(nav, random, {low, high, size}, target);
        EXPECT_EQ(counter.count(), 0u);
    }
    EXPECT_GT(size, 0) << "the box was measured";
    ASSERT_TRUE(drawn);
    EXPECT_LE(std::fabs(target.x), 40.0f);
    EXPECT_LE(std::fabs(target.z), 40.0f);
    EXPECT_NEAR(target.y, 0, 0.3f);
}

} // namespace
} // namespace vyr::test
