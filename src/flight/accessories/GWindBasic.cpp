/*
 * Computes the air velocity at a point as a uniform, gusting breeze plus a radial blast. A wind
 * object refreshes the shared breeze in each fixed step and registers itself as provider at start;
 * blowSet only records a blast in static state, and windAt advances that blast and sums both parts
 * for the caller.
 */
#include "flight/accessories/GWindBasic.h"

#include "flight/FadingSwing.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace vyr {

GWindManagerSlot GWindBasic::windManager;
Vector3 GWindBasic::globalWindSpeed;
Vector3 GWindBasic::blowSource;
float GWindBasic::blowPeak = 0;
float GWindBasic::blowAmmount = 0;
float GWindBasic::blowDuration = 0;
float GWindBasic::blowTime = 1;
float GWindBasic::blowLastTime = 0;
float GWindBasic::blowFrequency = 1;
float GWindBasic::blowDistanceExponent = 1.5f;

void GWindBasic::reflect(TypeBuilder<GWindBasic>& t) {
    t.field("biasSpeed", &GWindBasic::biasSpeed)
        .field("gust1Speed", &GWindBasic::gust1Speed)
        .field("gust1TimesPerSecond", &GWindBasic::gust1TimesPerSecond)
        .field("gust2Speed", &GWindBasic::gust2Speed)
        .field("gust2TimesPerSecond", &GWindBasic::gust2TimesPerSecond)
        .state("gust_t", &GWindBasic::gust_t);
}

// The gusts add up, each swinging between nothing and its excess over the bias. With the defaults
// (1, 2, 2) the speed ranges from 1 to 3 m/s and starts at 2.
float GWindBasic::calcWindForce() const {
    return biasSpeed +
           0.5f * (gust1Speed - biasSpeed) * (1 + std::sin(gust_t * gust1TimesPerSecond)) +
           0.5f * (gust2Speed - biasSpeed) * (1 + std::sin(gust_t * gust2TimesPerSecond));
}

Vector3 GWindBasic::windAtImplementation(Vector3) {
    return globalWindSpeed;
}

// The speed is computed before registering, so the first query through the slot already finds this
// object's wind.
void GWindBasic::start() {
    globalWindSpeed = transform().forward() * calcWindForce();
    windManager.set(*this, *this);
}

void GWindBasic::fixedUpdate() {
    gust_t += time().fixedDeltaTime();
    globalWindSpeed = transform().forward() * calcWindForce();
}

void GWindBasic::onDestroy() {
    // A wind that started later may hold the slot by now; it must stay registered when this one
    // goes.
    if (windManager.get() == this)
        windManager.clear();
}

bool GWindBasic::blowSet(const Time& time, Vector3 source, float amount, float duration,
                         float frequency, float distanceExponent) {
    blowSource = source;
    blowAmmount = blowPeak = amount;
    blowDuration = blowTime = duration;
    blowFrequency = frequency;
    blowDistanceExponent = distanceExponent;
    blowLastTime = time.realtimeSinceStartup();
    return true;
}

Vector3 GWindBasic::windAt(Vector3 position, const Time& time) {
    FadingSwing{blowDuration, blowTime, blowPeak, blowFrequency, blowAmmount, blowLastTime}.advance(
        time.realtimeSinceStartup(), time.fixedDeltaTime());
    Vector3 wind;
    // The offset is not normalised, so the push is amount times distance to the power (1 -
    // exponent). With amount 100 and exponent 1.5 it is 50 at 4 units and 10 at 100. At the source
    // itself there is no direction, so no blast is added.
    const Vector3 d = position - blowSource;
    const float distance = d.magnitude();
    if (distance > 0 && blowAmmount != 0)
        wind = d * (blowAmmount / std::pow(distance, blowDistanceExponent));
    if (GWindInterface* provider = windManager.get())
        wind += provider->windAtImplementation(position);
    return wind;
}

} // namespace vyr
