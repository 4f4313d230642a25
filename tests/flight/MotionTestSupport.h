#pragma once
// What the pivot, trail, vibration, wind and landing-gear tests share: the test world in frames of
// one fixed step, an aircraft whose own physics step never runs (the tests call its operations one
// by one and set the channels and gauges those read), a wind provider of a known air velocity, and
// the process-wide wind field and named values put back to their start values around every test.

#include "flight/GAircraft.h"
#include "flight/SteadyWind.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

class MotionTest : public testing::Test, public TestWorld {
protected:
    // Whole frames of one fixed step each, so real time and the fixed clock advance together.
    MotionTest() {
        frameTime = fixedStep();
        resetProcessWideFlightState();
    }
    ~MotionTest() override { resetProcessWideFlightState(); }

    // An aircraft component that is disabled at once, so neither its start sequence nor its
    // physics step runs.
    GAircraft& aircraft(const std::string& name = "Aircraft") {
        GameObject& o = world.createObject(name);
        auto* a = o.addComponent<GAircraft>();
        a->setEnabled(false);
        return *a;
    }

    // Registers a steady wind as the process-wide provider.
    SteadyWind& steadyWind(Vector3 wind) { return addSteadyWind(world, wind); }
};

} // namespace vyr::test
