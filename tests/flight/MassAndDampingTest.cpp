// How an aircraft's mass is spread over its colliders and its "_mass_" parts, and the step's
// guard against air damping that would overshoot: a light body with long wings that spins must
// slow down, never flip its spin round and grow.
#include "flight/SimTestSupport.h"
#include "platform/engine/math/Quaternion.h"
#include "support/LogCapture.h"
#include "support/Near.h"

namespace vyr {
namespace {

using test::near;

class MassParts : public test::FlightWorld {
protected:
    // A 100 kg aircraft of one 1 m collider cube; its parts are added before it starts.
    void SetUp() override {
        FlightWorld::SetUp();
        aircraft = &makeAircraft(true, 100);
    }
    GAircraft& started() {
        release();
        steps(1);
        return *aircraft;
    }
    RigidBody& body() { return *aircraftObject->getComponent<RigidBody>(); }
    static constexpr float cube = 100.0f / 6; // the 100 kg cube's moments, kg·m²
    GAircraft* aircraft = nullptr;
};

TEST_F(MassParts, WithoutMassPartsTheCollidersKeepTheirTensor) {
    addChild("wing_surface_", {3, 0, 0}, {4, 0.1f, 1});
    started();
    EXPECT_TRUE(near(body().inertiaTensor(), Vector3::one() * cube, 1e-3f));
}

TEST_F(MassParts, APartAddsItsBoxAndItsDistanceAndTheCollidersCarryTheRest) {
    // 20 kg in a 2 × 1 × 1 box 3 m out on the right: the cube carries 80 kg.
    addChild("wingR_surface_mass_kg:20_", {3, 0, 0}, {2, 1, 1});
    GAircraft& a = started();
    const Vector3 own = Vector3{1 + 1, 4 + 1, 4 + 1} * (20.0f / 12);
    const Vector3 distance = Vector3{0, 9, 9} * 20;
    const Vector3 expected = Vector3::one() * cube * 0.8f + own + distance;
    EXPECT_TRUE(near(body().inertiaTensor(), expected, 1e-2f));
    EXPECT_TRUE(near(a.kineticsInertiaTensor_original, expected, 1e-2f));
    EXPECT_FLOAT_EQ(body().mass, 100);                                // the total stays
    EXPECT_TRUE(near(body().centerOfMass(), Vector3::zero(), 1e-6f)); // and so does its centre
}

TEST_F(MassParts, ATurnedPartsBoxLiesAlongTheAircraftsAxes) {
    // A 4 m long box turned to lie along the nose, at the centre: its length adds to pitch and
    // yaw, not to roll.
    GameObject& boom = addChild("boom_mass_kg:12_", {0, 0, 0}, {4, 0.1f, 0.1f});
    boom.transform().setLocalRotation(Quaternion::euler({0, 90, 0}));
    started();
    const float cubes = cube * 0.88f;
    const float longAxis = 12.0f / 12 * (16 + 0.01f);
    const float shortAxis = 12.0f / 12 * 0.02f;
    EXPECT_TRUE(near(body().inertiaTensor(),
                     Vector3{cubes + longAxis, cubes + longAxis, cubes + shortAxis}, 1e-2f));
}

TEST_F(MassParts, RunningTheDiscoveryAgainDoesNotCountThePartsTwice) {
    addChild("tail_mass_kg:10_", {0, 0, -4});
    GAircraft& a = started();
    const Vector3 once = body().inertiaTensor();
    a.FindNodes(*aircraftObject, 0);
    EXPECT_TRUE(near(body().inertiaTensor(), once, 1e-3f));
}

struct BadMass {
    const char* name;
    const char* parts[2];
    const char* error;
};

class BadMassParts : public MassParts, public ::testing::WithParamInterface<BadMass> {};

// A part without a usable mass is left out; parts that would weigh the whole aircraft or more
// are all left out. Each says so, and the colliders keep their tensor.
TEST_P(BadMassParts, AreLeftOutWithAnError) {
    test::LogCapture log;
    float x = 2;
    for (const char* part : GetParam().parts)
        if (part)
            addChild(part, {x++, 0, 0});
    started();
    EXPECT_TRUE(near(body().inertiaTensor(), Vector3::one() * cube, 1e-3f));
    EXPECT_EQ(log.count(GetParam().error, log::Level::Error), 1) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMassParts,
    ::testing::Values(BadMass{"NoKg", {"a_mass_", nullptr}, "needs a mass above 0 kg"},
                      BadMass{"ZeroKg", {"a_mass_kg:0_", nullptr}, "needs a mass above 0 kg"},
                      BadMass{"NegativeKg", {"a_mass_kg:-5_", nullptr}, "needs a mass above 0 kg"},
                      BadMass{
                          "NotANumber", {"a_mass_kg:heavy_", nullptr}, "needs a mass above 0 kg"},
                      BadMass{"AsHeavyAsTheAircraft",
                              {"a_mass_kg:60_", "b_mass_kg:40_"},
                              "not less than the body's 100 kg"}),
    [](const auto& info) { return std::string(info.param.name); });

// A 100 kg body (roll inertia 17 kg·m²) with two long plates far out, spinning about its nose in
// still air: the plates' drag grows with the square of their speed and, unchecked, stops the
// spin many times over in one step.
class StiffDamping : public test::FlightWorld,
                     public ::testing::WithParamInterface<float /* initial roll rate, rad/s */> {};

TEST_P(StiffDamping, SlowsTheSpinWithoutEverTurningItRound) {
    makeAircraft(true, 100);
    addChild("wingL_surface_", {-8, 0, 0}, {6, 0.1f, 2});
    addChild("wingR_surface_", {8, 0, 0}, {6, 0.1f, 2});
    release();
    steps(101); // past the start-up steps
    RigidBody& body = *aircraftObject->getComponent<RigidBody>();
    const float initial = GetParam();
    body.setAngularVelocity({0, 0, initial});
    float previous = initial;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        const float roll = body.angularVelocity().z;
        ASSERT_GE(roll * initial, -1e-6f) << "the spin turned round at step " << i;
        ASSERT_LE(std::fabs(roll), std::fabs(previous) + 1e-4f) << "the spin grew at step " << i;
        previous = roll;
    }
    EXPECT_LT(std::fabs(previous), 0.01f * std::fabs(initial));
    EXPECT_LT(body.velocity().magnitude(), 0.1f); // nothing pushed it anywhere
}

INSTANTIATE_TEST_SUITE_P(RollRates, StiffDamping, ::testing::Values(0.05f, 1, -3, 6.5f));

} // namespace
} // namespace vyr
