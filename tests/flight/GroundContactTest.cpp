// The aircraft against the ground, flown in the flight lab with its real physics: hard hits
// crash and gentle ones do not, no hit throws the aircraft back higher than it came from, a
// crash cuts the engine and locks the wheels, the first trace row shows no climb, and a state
// that is no longer a number stops the aircraft with one error.
#include "flight/GAircraft.h"
#include "flight/GDrive.h"
#include "flight/LabTestWorld.h"
#include "flight/SimTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

namespace vyr {
namespace {

using GroundContact = test::LabTestWorld;

struct HitCase {
    const char* name;
    const char* aircraft;
    float height;   // metres above its resting height
    float pitch;    // degrees, nose down
    float speed;    // m/s along the nose
    float sink;     // m/s straight down on top of that
    float throttle; // held from the placement on
    bool crashes;
};

const HitCase hitCases[] = {
    {"the trainer sinking at 3 m/s lands", "trainer", 0.5f, 0, 0, 3, 0, false},
    {"the trainer sinking at 6 m/s lands firmly", "trainer", 0.5f, 0, 0, 6, 0, false},
    {"the trainer touching down at 30 m/s lands", "trainer", 0.5f, 0, 30, 2, 0, false},
    {"the trainer sinking at 15 m/s crashes", "trainer", 1, 0, 0, 15, 0, true},
    {"the trainer diving into the runway crashes", "trainer", 8, 45, 52, 0, 1, true},
    {"the trainer flown at 30 degrees into the runway crashes", "trainer", 3, 30, 40, 0, 1, true},
    {"the helicopter sinking at 3 m/s lands", "helicopter", 0.5f, 0, 0, 3, 0, false},
    {"the helicopter sinking at 20 m/s crashes", "helicopter", 2, 0, 0, 20, 0, true},
    {"the helicopter nosed over at full collective crashes", "helicopter", 10, 60, 31, 0, 1, true},
};

class GroundHit : public test::LabTestWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(GroundHit, HardHitsCrashGentleOnesDoNotAndNoneThrowsTheAircraftBackUp) {
    const HitCase& c = GetParam();
    GAircraft& a = start(c.aircraft);
    const Vector3 rest = position();
    ASSERT_FALSE(a.isCrashed);
    const float top = rest.y + c.height;
    a.placeAt({rest.x, top, rest.z + 100}, {c.pitch, 0, 0}, true, c.speed);
    body().setVelocity(body().velocity() + Vector3{0, -c.sink, 0});
    a.inputThrottle().output = c.throttle;

    // Down to the ground, then however it bounces for a few seconds.
    float lowest = top;
    float highestAfterHit = -std::numeric_limits<float>::infinity();
    float fastest = 0;
    bool hit = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        lab->frame();
        const Vector3 p = position();
        // As the aircraft flies on after its step has judged the contact.
        const Vector3 v = a.rigidbodyVelocity;
        fastest = std::max(fastest, v.magnitude());
        lowest = std::min(lowest, p.y);
        hit = hit || p.y < rest.y + 1.5f; // a nose-down trainer touches with its origin that high
        if (hit)
            highestAfterHit = std::max(highestAfterHit, p.y);
    }
    EXPECT_TRUE(hit) << "never reached the ground";
    EXPECT_EQ(a.isCrashed, c.crashes) << "lowest " << lowest;
    EXPECT_LT(highestAfterHit, top + 0.05f);
    // No contact speeds it up beyond its fall (the place speed plus what the drop gives).
    const float fall = std::sqrt(c.speed * c.speed + c.sink * c.sink + 2 * 9.81f * c.height);
    EXPECT_LT(fastest, fall + 2);
    EXPECT_TRUE(std::isfinite(position().y));
}

INSTANTIATE_TEST_SUITE_P(Impacts, GroundHit, ::testing::ValuesIn(hitCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(GroundContact, ACrashCutsTheEngineAndBrakesTheWheels) {
    GAircraft& a = start("trainer");
    a.inputThrottle().output = 1;
    a.placeAt(position() + Vector3{0, 12, 100}, {30, 0, 0}, true, 40);
    runFor(4);
    ASSERT_TRUE(a.isCrashed);
    EXPECT_EQ(a.inputThrottle().output, 0);
    EXPECT_EQ(a.total_engine_force, 0);
    EXPECT_EQ(a.surfacedrives_count + a.labeled_surfacedrives_count, 1);
    const float rpm = a.labeled_surfacedrives_count > 0 ? a.labeled_surfacedrives[0].drive_rpm
                                                        : a.surfacedrives[0]->drive_rpm;
    EXPECT_LT(rpm, 1);
    // It slides to a stop on its locked wheels and stays there.
    runFor(6);
    const Vector3 wreck = position();
    runFor(5);
    EXPECT_LT((position() - wreck).magnitude(), 0.05f);
}

TEST_F(GroundContact, TheTracesFirstRowShowsNoClimbForAnAircraftAtRest) {
    start("trainer");
    std::istringstream rows(lab->trace());
    std::string header, first;
    std::getline(rows, header);
    std::getline(rows, first);
    std::istringstream fields(first);
    std::string field;
    for (int column = 0; column <= 9; ++column)
        std::getline(fields, field, ',');
    EXPECT_EQ(std::stof(field), 0) << first; // vario is the tenth column
}

TEST_F(GroundContact, ANonFiniteStateStopsTheAircraftWithOneError) {
    GAircraft& a = start("trainer");
    const Vector3 before = position();
    test::LogCapture log;
    body().setVelocity({0, std::numeric_limits<float>::quiet_NaN(), 0});
    runFor(1);
    EXPECT_TRUE(a.simulationBroken);
    const auto errors = log.lines(log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("velocity is not a finite number"), std::string::npos) << errors[0];
    EXPECT_TRUE(std::isfinite(position().y));
    EXPECT_LT((position() - before).magnitude(), 0.5f);
    EXPECT_TRUE(body().isKinematic);
}

TEST_F(GroundContact, ANonFiniteForceIsNeverApplied) {
    GAircraft& a = start("trainer");
    test::LogCapture log;
    auto* pusher = a.gameObject().addComponent<test::Pusher>();
    pusher->force = {std::numeric_limits<float>::infinity(), 0, 0};
    runFor(0.5);
    EXPECT_TRUE(a.simulationBroken);
    EXPECT_EQ(log.lines(log::Level::Error).size(), 1u);
    EXPECT_TRUE(std::isfinite(body().velocity().x));
}

} // namespace
} // namespace vyr
