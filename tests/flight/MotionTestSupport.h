#pragma once
// What the pivot, trail, vibration, wind and landing-gear tests share: the test world in frames of
// one fixed step, an aircraft whose own physics step never runs (the tests call its operations one
// by one and set the channels and gauges those read), a wind provider of a known air velocity, and
// the process-wide wind field and named values put back to their start values around every test.

#include "flight/AnyPivots.h"
#include "flight/GAircraft.h"
#include "flight/accessories/GWindBasic.h"
#include "flight/accessories/GWindInterface.h"
#include "platform/engine/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

// A steady, uniform wind.
class SteadyWind : public Component, public GWindInterface {
public:
    Vector3 wind; // m/s
    Vector3 windAtImplementation(Vector3) override { return wind; }
};

class MotionTest : public testing::Test, public TestWorld {
protected:
    // Whole frames of one fixed step each, so real time and the fixed clock advance together.
    MotionTest() {
        frameTime = fixedStep();
        resetProcessWideState();
    }
    ~MotionTest() override { resetProcessWideState(); }

    static void resetProcessWideState() {
        clearAnyPivots();
        GWindBasic::windManager.clear();
        GWindBasic::globalWindSpeed = Vector3::zero();
        GWindBasic::blowSource = Vector3::zero();
        GWindBasic::blowPeak = 0;
        GWindBasic::blowAmmount = 0;
        GWindBasic::blowDuration = 0;
        GWindBasic::blowTime = 1;
        GWindBasic::blowLastTime = 0;
        GWindBasic::blowFrequency = 1;
        GWindBasic::blowDistanceExponent = 1.5f;
    }

    // An aircraft component that is disabled at once, so neither its start sequence nor its
    // physics step runs.
    GAircraft& aircraft(const std::string& name = "Aircraft") {
        GameObject& o = world.createObject(name);
        auto* a = o.addComponent<GAircraft>();
        a->setEnabled(false);
        return *a;
    }

    // Registers a steady wind as the process-wide provider.
    SteadyWind& steadyWind(Vector3 wind) {
        auto* w = world.createObject("Wind").addComponent<SteadyWind>();
        w->wind = wind;
        GWindBasic::windManager.set(*w, *w);
        return *w;
    }
};

} // namespace vyr::test
