#pragma once
// A wind provider of a known air velocity for the flight tests, and the reset that puts the
// process-wide wind field, gusts, pivot values and drop-point switch back to their start values,
// so one test's wind or named values never leak into the next.

#include "flight/AnyPivots.h"
#include "flight/GAircraft.h"
#include "flight/accessories/GWindBasic.h"
#include "flight/accessories/GWindInterface.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace vyr::test {

// A steady, uniform wind.
class SteadyWind : public Component, public GWindInterface {
public:
    Vector3 wind; // m/s, the air's velocity
    Vector3 windAtImplementation(Vector3) override { return wind; }
};

// Registers a steady wind on a new object as the process-wide provider.
inline SteadyWind& addSteadyWind(World& world, Vector3 wind) {
    auto* w = world.createObject("Wind").addComponent<SteadyWind>();
    w->wind = wind;
    GWindBasic::windManager.set(*w, *w);
    return *w;
}

inline void resetProcessWideFlightState() {
    GAircraft::GAircraftDropPointVelocity = false;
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

} // namespace vyr::test
