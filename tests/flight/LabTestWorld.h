#pragma once
// The flight lab as a test world on the virtual clock: an aircraft of assets/aircraft/ at idle
// on the lab's runway or put in the air with the sticks in the test's hands, and a component
// that pushes it.

#include "flight/GAircraft.h"
#include "game/GameTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/RigidBody.h"
#include "tools/flightlab/FlightLab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vyr::test {

// Pushes the body it sits on with a constant world force every physics step.
class Pusher : public Component {
public:
    Vector3 force;

protected:
    void fixedUpdate() override {
        if (auto* body = getComponent<RigidBody>())
            body->addForce(force);
    }
};

// The three sticks, 0..1 with 0.5 neutral.
struct Sticks {
    float elevator = 0.5f;
    float ailerons = 0.5f;
    float rudder = 0.5f;
};

class LabTestWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGameTypes(); }

    // The lab with the aircraft at idle, settled on the runway after its start-up steps.
    GAircraft& start(const char* aircraft) {
        open(aircraft, {{"throttle", 0}, {"elevator", 0.5f}});
        runFor(3);
        return *lab->aircraft();
    }
    // The aircraft flown by the lab, past its start-up steps, then put at a height with a speed
    // along its nose and the given throttle; the sticks and throttle are the test's to hold.
    GAircraft& fly(const std::string& aircraft, float height, float speed, float throttle) {
        open(aircraft, {});
        GAircraft& a = *lab->aircraft();
        while (!a.simulationFirstFrames_complete)
            lab->frame();
        a.placeAt(Vector3{0, height, 500}, Vector3::zero(), speed, throttle);
        using Id = AircraftInputState::InputChannelId;
        for (Id id :
             {Id::elevatorChannel, Id::aileronsChannel, Id::rudderChannel, Id::throttleChannel})
            a.inputChannels[size_t(id)].source = AircraftInputState::TAxisSource::user;
        a.inputThrottle_internal2 = a.inputThrottle().internal = a.inputThrottle().output =
            throttle;
        hold(a, Sticks{});
        return a;
    }
    static void hold(GAircraft& a, Sticks s) {
        a.inputElevator().internal = a.inputElevator().output = s.elevator;
        a.inputAilerons().internal = a.inputAilerons().output = s.ailerons;
        a.inputRudder().internal = a.inputRudder().output = s.rudder;
    }
    void runFor(double seconds) {
        const double until = lab->world().time().unscaledTimeAsDouble() + seconds;
        while (lab->world().time().unscaledTimeAsDouble() < until)
            lab->frame();
    }
    double now() const { return lab->world().time().fixedTime(); }
    RigidBody& body() { return *lab->aircraft()->rigidbody.get(); }
    Vector3 position() { return lab->aircraft()->transform().position(); }

    std::unique_ptr<FlightLab> lab;

private:
    void open(const std::string& aircraft, std::vector<FlightLabOptions::HeldChannel> held) {
        FlightLabOptions o;
        o.aircraft = aircraft;
        o.seconds = 1e6;
        o.assets = VYR_TEST_ASSETS;
        o.held = std::move(held);
        lab = std::make_unique<FlightLab>(o);
        std::string error;
        EXPECT_EQ(lab->setUp(error), 0) << error;
    }
};

} // namespace vyr::test
