// The park brake of the trainer on the lab's runway: parked at idle it stays where it stopped,
// and it holds a push its brake torques can take and slides under a stronger one.
#include "flight/LabTestWorld.h"
#include "flight/SimTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vyr {
namespace {

using ParkBrake = test::LabTestWorld;

TEST_F(ParkBrake, TheParkBrakeHoldsTheAircraftStillAtIdle) {
    start("trainer");
    runFor(2);
    const Vector3 parked = position();
    float sideways = 0;
    for (int second = 0; second < 180; ++second) {
        runFor(1);
        sideways = std::max(sideways, std::abs(body().velocity().x));
    }
    const Vector3 moved = position() - parked;
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.001f) << "moved " << moved.z << " m along";
    EXPECT_LT(sideways, 1e-3f);
}

struct PushCase {
    const char* name;
    float force; // N, backwards along the runway
    bool holds;
};

// Four wheels of 0.3 m radius under a 25 N·m park brake each hold about 330 N.
const PushCase pushCases[] = {
    {"a push well within the brakes is held", 150, true},
    {"a push near the brakes' capacity is held", 280, true},
    {"a push just beyond the brakes' capacity slides", 400, false},
    {"a push far beyond the brakes' capacity slides", 700, false},
};

class ParkBrakePush : public test::LabTestWorld, public ::testing::WithParamInterface<PushCase> {};

TEST_P(ParkBrakePush, HoldsWhatItsTorquesCanHoldAndSlidesBeyond) {
    const PushCase& c = GetParam();
    GAircraft& a = start("trainer");
    runFor(2);
    auto* pusher = a.gameObject().addComponent<test::Pusher>();
    pusher->force = {0, 0, -c.force};
    runFor(1); // the tyres take up the push
    const Vector3 held = position();
    runFor(10);
    const float moved = held.z - position().z;
    if (c.holds) {
        EXPECT_LT(std::abs(moved), 0.005f);
    } else {
        EXPECT_GT(moved, 0.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pushes, ParkBrakePush, ::testing::ValuesIn(pushCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

} // namespace
} // namespace vyr
