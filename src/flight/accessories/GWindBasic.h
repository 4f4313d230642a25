#pragma once
// The scene's wind: a uniform breeze along the object's forward direction whose speed swings
// with two slow gusts, plus the decaying radial blast an explosion starts. The field is
// process-wide, so every aircraft, trail and windsock feels the same air.

#include "flight/accessories/GWindInterface.h"
#include "flight/accessories/GWindManagerSlot.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"

namespace vyr {

class Time;

class GWindBasic : public Component, public GWindInterface {
public:
    static void reflect(TypeBuilder<GWindBasic>& t);

    float biasSpeed = 1;               // m/s, the calm between gusts
    float gust1Speed = 2;              // m/s, peak of the first gust
    float gust1TimesPerSecond = 0.1f;  // rad/s, how fast the first gust comes and goes
    float gust2Speed = 2;              // m/s, peak of the second gust
    float gust2TimesPerSecond = 0.03f; // rad/s, the second, slower gust
    float gust_t = 0;                  // s of fixed steps since this wind started: the gusts' clock

    // The process-wide field, with its values at program start.
    static GWindManagerSlot windManager; // the provider windAt asks; the last to start wins
    static Vector3 globalWindSpeed;      // m/s, the current uniform wind
    static Vector3 blowSource;           // world point the current blast pushes away from
    static float blowPeak;               // blast strength when it started
    static float blowAmmount;            // current blast strength (signed: it oscillates)
    static float blowDuration;           // s of blast left
    static float blowTime;               // s, the blast's whole length
    static float blowLastTime;           // real s since start-up of the last blast update
    static float blowFrequency;          // rad per unit of the remaining fraction
    static float blowDistanceExponent;   // how fast the push falls off with distance

    // Wind speed now from the bias and the two gusts, m/s.
    float calcWindForce() const;
    Vector3 windAtImplementation(Vector3 position) override;

    // Starts a blast that pushes away from source and fades out over duration seconds of real
    // time, oscillating with frequency. The clock is the caller's world time: the blast's own
    // clock starts now. Returns true.
    static bool blowSet(const Time& time, Vector3 source, float amount, float duration,
                        float frequency, float distanceExponent);
    // The air velocity at a world point: the blast plus the registered provider's wind (only the
    // blast when there is none). Advances the blast clock at most once per fixed step of real
    // time, however often it is asked.
    static Vector3 windAt(Vector3 position, const Time& time);

protected:
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;
};

} // namespace vyr
