#pragma once
// The flight lab as a test world: an aircraft of assets/aircraft/ at idle on the lab's runway,
// run on the virtual clock, and a component that pushes it.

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

class LabTestWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGameTypes(); }

    // The lab with the aircraft at idle, settled on the runway after its start-up steps.
    GAircraft& start(const char* aircraft) {
        FlightLabOptions o;
        o.aircraft = aircraft;
        o.seconds = 1000;
        o.assets = VYR_TEST_ASSETS;
        o.held = {{"throttle", 0}, {"elevator", 0.5f}};
        lab = std::make_unique<FlightLab>(o);
        std::string error;
        EXPECT_EQ(lab->setUp(error), 0) << error;
        runFor(3);
        return *lab->aircraft();
    }
    void runFor(double seconds) {
        const double until = lab->world().time().unscaledTimeAsDouble() + seconds;
        while (lab->world().time().unscaledTimeAsDouble() < until)
            lab->frame();
    }
    RigidBody& body() { return *lab->aircraft()->rigidbody.get(); }
    Vector3 position() { return lab->aircraft()->transform().position(); }

    std::unique_ptr<FlightLab> lab;
};

} // namespace vyr::test
