#include "physics/PhysicsTestSupport.h"
#include "support/AllocationCounter.h"

namespace vyr::test {
namespace {

// A street's worth of bodies touching down in the same step: the contact bookkeeping is sized
// up front, so reaching a new peak of touches mid-game allocates nothing in the frame.
TEST_F(PhysicsTest, ThreeHundredBodiesLandingAtOnceAllocateNothing) {
    ground();
    std::vector<RigidBody*> bodies;
    for (int i = 0; i < 300; ++i) {
        GameObject& b =
            box("Crate", {float(i % 20) * 2 - 19, 0.55f, float(i / 20) * 2 - 15}, {1, 1, 1});
        bodies.push_back(b.getComponent<RigidBody>());
    }
    steps(1); // the bodies are built, still in the air
    size_t during = 0;
    {
        const AllocationCounter counter;
        steps(30);
        during = counter.count();
    }
    EXPECT_EQ(during, 0u);
    for (const RigidBody* b : bodies)
        ASSERT_NEAR(b->transform().position().y, 0.5f, 0.02f) << "every crate came to the ground";
}

} // namespace
} // namespace vyr::test
