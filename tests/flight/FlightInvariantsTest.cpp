// What a pilot and a physicist check on the two shipped aircraft, flown by the flight lab in its
// real physics: with the drive unpowered in still air no control history gains mechanical energy;
// each control held at its stop turns the aircraft its way at a sane rate; the trainer's wing
// reports its stall by angle of attack and speed; the trainer's mass is spread like a light
// airplane's.
#include "flight/GAircraft.h"
#include "flight/HelicopterRotor.h"
#include "flight/LabTestWorld.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vyr {
namespace {

constexpr int stallColumn = 15; // of the lab's trace

using test::Sticks;

class FlightInvariants : public test::LabTestWorld {
protected:
    // Mechanical energy per kilogram: height, speed and spin.
    static double energyPerKg(const RigidBody& body, float g) {
        const Vector3 v = body.velocity();
        const Vector3 w = Quaternion::inverse(body.rotation()) * body.angularVelocity();
        const Vector3 inertia = body.inertiaTensor();
        const double spin = inertia.x * w.x * w.x + inertia.y * w.y * w.y + inertia.z * w.z * w.z;
        return g * body.worldCenterOfMass().y + 0.5 * v.sqrMagnitude() + 0.5 * spin / body.mass;
    }
};

// A control history: the sticks at t seconds after the aircraft was put in the air.
struct ControlHistory {
    const char* name;
    std::function<Sticks(double)> sticks;
};

const std::vector<ControlHistory>& histories() {
    static const std::vector<ControlHistory> all{
        {"HandsOff", [](double) { return Sticks{}; }},
        {"StickHeldBack", [](double) { return Sticks{.elevator = 1}; }},
        {"StickHeldForward", [](double) { return Sticks{.elevator = 0}; }},
        {"FullRudder", [](double) { return Sticks{.rudder = 1}; }},
        {"RollingOnTheAilerons", [](double) { return Sticks{.ailerons = 1}; }},
        {"StickBackWithFullRudder", [](double) { return Sticks{.elevator = 1, .rudder = 1}; }},
        {"PulsingTheStick",
         [](double t) {
             // Back and forward in turn, half a second each.
             return Sticks{.elevator = std::fmod(t, 1.0) < 0.5 ? 1.0f : 0.0f};
         }},
    };
    return all;
}

// The helicopter is put in the air with its engine off, its rotor either already stopped or
// still at full speed the moment the engine failed. The rotor stores energy in its spin, which
// counts with the airframe's.
enum class Rotor { none, stopped, engineJustFailed };

struct EnergyCase {
    const char* aircraft;
    float speed; // m/s along the nose when put in the air
    size_t history;
    Rotor rotor = Rotor::none;
};

std::vector<EnergyCase> energyCases() {
    std::vector<EnergyCase> cases;
    for (size_t h = 0; h < histories().size(); ++h) {
        cases.push_back({"trainer", 40, h}); // cruising
        cases.push_back({"trainer", 25, h}); // slow, as just after the climb-out
        cases.push_back({"helicopter", 15, h, Rotor::stopped});
        cases.push_back({"helicopter", 15, h, Rotor::engineJustFailed});
    }
    return cases;
}

void cutTheRotorEngines(GAircraft& a, Rotor rotor) {
    for (int i = 0; i < a.labeled_surfacedrives_count; ++i) {
        DriveParams& d = a.labeled_surfacedrives[size_t(i)];
        if (d.type != TDriveType::rotor_basic)
            continue;
        d.powered = false;
        const bool spinning = rotor == Rotor::engineJustFailed;
        d.poweredFactor = spinning ? 1 : 0;
        d.drive_rpm = spinning ? d.theoreticalTargetRpms : 0;
    }
}

double rotorSpinPerKg(const GAircraft& a) {
    double spin = 0;
    for (int i = 0; i < a.labeled_surfacedrives_count; ++i) {
        const DriveParams& d = a.labeled_surfacedrives[size_t(i)];
        if (d.type == TDriveType::rotor_basic)
            spin += rotorSpinEnergy(d);
    }
    return spin / a.rigidbody->mass;
}

class UnpoweredFlight : public FlightInvariants,
                        public ::testing::WithParamInterface<EnergyCase> {};

// Without power the air can only take energy out: over no second of flight may height, speed
// and spin (the airframe's and its rotor's) together gain more than the integrator's rounding.
TEST_P(UnpoweredFlight, NeverGainsMechanicalEnergy) {
    const EnergyCase& c = GetParam();
    const ControlHistory& history = histories()[c.history];
    GAircraft& a = fly(c.aircraft, 3000, c.speed, 0);
    cutTheRotorEngines(a, c.rotor);
    const RigidBody& body = *a.rigidbody;
    const float g = -lab->world().services().get<PhysicsWorld>()->gravity().y;
    constexpr double flight = 15;       // s
    constexpr double window = 1;        // s
    constexpr double toleratedGain = 1; // J/kg over a second; the fault gained about 40
    const double start = now();
    struct Sample {
        double t, e;
    };
    std::vector<Sample> samples;
    double worstGain = 0, worstAt = 0;
    while (now() - start < flight) {
        hold(a, history.sticks(now() - start));
        lab->frame();
        const Sample s{now(), energyPerKg(body, g) + rotorSpinPerKg(a)};
        for (auto it = samples.rbegin(); it != samples.rend() && s.t - it->t <= window; ++it)
            if (s.e - it->e > worstGain) {
                worstGain = s.e - it->e;
                worstAt = s.t - start;
            }
        samples.push_back(s);
    }
    EXPECT_LT(worstGain, toleratedGain)
        << "gained " << worstGain << " J/kg in the second before " << worstAt << " s";
    EXPECT_GT(body.worldCenterOfMass().y, 50) << "the flight reached the ground";
    EXPECT_EQ(a.total_engine_force, 0) << "the drive was meant to stay unpowered";
}

INSTANTIATE_TEST_SUITE_P(BothAircraft, UnpoweredFlight, ::testing::ValuesIn(energyCases()),
                         [](const auto& info) {
                             const Rotor rotor = info.param.rotor;
                             return std::string(info.param.aircraft) + "_" +
                                    histories()[info.param.history].name + "_At" +
                                    std::to_string(int(info.param.speed)) +
                                    (rotor == Rotor::stopped            ? "_RotorStopped"
                                     : rotor == Rotor::engineJustFailed ? "_EngineJustFailed"
                                                                        : "");
                         });

struct ControlCase {
    const char* name;
    Sticks sticks;
    // Which way the aircraft must turn, from its axes before and 0.5 s later.
    std::function<float(const Quaternion& before, const Quaternion& after)> turn;
};

std::vector<ControlCase> controlCases() {
    const auto nose = [](const Quaternion& q) { return q * Vector3::forward(); };
    const auto rightWing = [](const Quaternion& q) { return q * Vector3::right(); };
    return {
        {"StickBackPitchesUp", Sticks{.elevator = 1},
         [=](const Quaternion& b, const Quaternion& a) { return nose(a).y - nose(b).y; }},
        {"StickForwardPitchesDown", Sticks{.elevator = 0},
         [=](const Quaternion& b, const Quaternion& a) { return nose(b).y - nose(a).y; }},
        {"RightAileronRollsRight", Sticks{.ailerons = 1},
         [=](const Quaternion& b, const Quaternion& a) { return rightWing(b).y - rightWing(a).y; }},
        {"LeftAileronRollsLeft", Sticks{.ailerons = 0},
         [=](const Quaternion& b, const Quaternion& a) { return rightWing(a).y - rightWing(b).y; }},
        {"RightRudderYawsRight", Sticks{.rudder = 1},
         [=](const Quaternion& b, const Quaternion& a) {
             return Vector3::dot(nose(a), rightWing(b));
         }},
        {"LeftRudderYawsLeft", Sticks{.rudder = 0},
         [=](const Quaternion& b, const Quaternion& a) {
             return -Vector3::dot(nose(a), rightWing(b));
         }},
    };
}

class ControlAtItsStop : public FlightInvariants,
                         public ::testing::WithParamInterface<ControlCase> {};

// Cruising under power, the control held at its stop for three seconds.
TEST_P(ControlAtItsStop, TurnsTheRightWayAtASaneRate) {
    const ControlCase& c = GetParam();
    GAircraft& a = fly("trainer", 600, 40, 1);
    const RigidBody& body = *a.rigidbody;
    for (double settle = now() + 0.5; now() < settle;)
        lab->frame();
    const double start = now();
    const Quaternion before = body.rotation();
    Quaternion afterHalfSecond = before;
    float fastest = 0; // degrees per second
    while (now() - start < 3) {
        hold(a, c.sticks);
        lab->frame();
        if (now() - start <= 0.5)
            afterHalfSecond = body.rotation();
        fastest = std::max(fastest, body.angularVelocity().magnitude() * mathf::Rad2Deg);
    }
    EXPECT_GT(c.turn(before, afterHalfSecond), 0.02f) << "turned the wrong way, or not at all";
    EXPECT_LT(fastest, 300) << "degrees per second";
}

INSTANTIATE_TEST_SUITE_P(Trainer, ControlAtItsStop, ::testing::ValuesIn(controlCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct StallCase {
    float angleOfAttack; // degrees, the airplane's nose above its path
    float speed;         // m/s
    float stallLow, stallHigh;
};

// The wings sit 6 degrees nose up on the fuselage and stall past 33 degrees, the level tail at
// the airplane's own angle; the measure is the stalled share of the analysed area, and a face
// whose flow along it is below 5 m/s never counts as stalled.
class TrainerStall : public FlightInvariants, public ::testing::WithParamInterface<StallCase> {};

TEST_P(TrainerStall, RisesWhenTheWingsPassTheirCriticalAngle) {
    const StallCase& c = GetParam();
    GAircraft& a = fly("trainer", 600, 0, 0);
    lab->frame(); // the drop step of the placement
    // The air past every surface as if the airplane moved along a path below its nose: each
    // surface was one step back along that path at the last step.
    const float dt = lab->world().time().fixedDeltaTime();
    const float aoa = c.angleOfAttack * mathf::Deg2Rad;
    const Vector3 path =
        a.transform().rotation() * Vector3{0, -std::sin(aoa), std::cos(aoa)} * c.speed;
    for (int i = 0; i < a.labeled_surfaces_count; ++i) {
        auto& s = a.labeled_surfaces[size_t(i)];
        s.lastPosition = s.gameObject->transform().position() - path * dt;
    }
    a.ProcessLiftnDrag();
    EXPECT_GE(a.stall, c.stallLow);
    EXPECT_LE(a.stall, c.stallHigh);
}

INSTANTIATE_TEST_SUITE_P(
    AngleAndSpeed, TrainerStall,
    ::testing::Values(StallCase{0, 40, 0, 0},  // cruise
                      StallCase{20, 40, 0, 0}, // wings at 26 degrees: past laminar, not stalled
                      StallCase{30, 40, 0.9f, 0.99f}, // wings stalled, the tail not yet
                      StallCase{45, 40, 1, 1},        // everything stalled
                      StallCase{30, 7, 0.9f, 0.99f},  // slow, but still enough flow along the wing
                      StallCase{50, 6, 0, 0},         // too little flow along the wing to count
                      StallCase{-45, 40, 1, 1}),      // stalled the other way
    [](const auto& info) {
        return "Aoa" + std::to_string(int(std::lround(std::fabs(info.param.angleOfAttack)))) +
               (info.param.angleOfAttack < 0 ? "Negative" : "") + "At" +
               std::to_string(int(info.param.speed));
    });

TEST_F(FlightInvariants, TheTrainerStallsWithTheStickHeldBackEngineOffAndTheTraceSaysSo) {
    GAircraft& a = fly("trainer", 300, 30, 0);
    const double start = now();
    float highest = 0;
    while (now() - start < 30) {
        hold(a, Sticks{.elevator = 1});
        lab->frame();
        highest = std::max(highest, a.stall);
    }
    EXPECT_GT(highest, 0.5f);
    // The lab's trace carries the same measure in its stall column.
    float traced = 0;
    std::istringstream rows(lab->trace());
    std::string row;
    std::getline(rows, row); // header
    while (std::getline(rows, row)) {
        std::istringstream fields(row);
        std::string field;
        for (int column = 0; column <= stallColumn; ++column)
            std::getline(fields, field, ',');
        traced = std::max(traced, std::stof(field));
    }
    EXPECT_NEAR(traced, highest, 1e-3f);
}

// A light airplane's wings and tail lie far from its fuselage: it rolls about as heavily as it
// pitches, and yaws about as heavily as both together.
TEST_F(FlightInvariants, TheTrainerIsMassedLikeALightAirplane) {
    GAircraft& a = fly("trainer", 600, 40, 0);
    const Vector3 inertia = a.rigidbody->inertiaTensor(); // pitch, yaw, roll, kg·m²
    EXPECT_GT(inertia.z, 0.4f * inertia.x);
    EXPECT_LT(inertia.z, 1.2f * inertia.x);
    EXPECT_GT(inertia.y, 0.8f * (inertia.x + inertia.z));
    EXPECT_LT(inertia.y, 1.05f * (inertia.x + inertia.z));
    EXPECT_EQ(a.kineticsInertiaTensor, inertia);
}

} // namespace
} // namespace vyr
