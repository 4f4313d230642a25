// The flight gauges the pivots and the cockpit read, recomputed every physics step.
#include "flight/GAircraft.h"

#include "flight/accessories/GWindBasic.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

#include <cmath>
#include <numbers>

namespace vyr {

void GAircraft::ProcessGauges() {
    const Transform& t = transform();
    const Vector3 position = t.position();
    const float dt = time().fixedDeltaTime();
    const float scale = globalSimulationScale;
    const float altitude = position.y + height;

    if (gaugesAltimeterGenerate)
        gaugesAltimeter_output = altitude / scale;
    // Without a previous altitude (the first step, or after a placement) there is no climb.
    if (gaugesVarioGenerate)
        gaugesVario_output =
            gaugesVario_lastValueKnown ? (altitude - gaugesVario_lastValue) / dt / scale : 0;
    gaugesVario_lastValue = altitude;
    gaugesVario_lastValueKnown = true;
    if (gaugesRpmGenerate)
        gaugesRpm_output = (gaugesShaft_output - gaugesRpm_lastValue) / 360 / dt * 60 * 0.25f;
    gaugesRpm_lastValue = gaugesShaft_output;

    speed = speed * (1 - speed_filter) +
            (position - speed_lastPosition).magnitude() / dt * speed_filter;
    speed_lastPosition = position;

    if (gaugesAirspeedGenerate) {
        neg_windspeed = -GWindBasic::windAt(position, time()) - vibrationGet();
        gaugesAirspeed_output = (rigidbodyVelocity.magnitude() + neg_windspeed.magnitude()) / scale;
    }
    if (gaugesHeadingGenerate) {
        const Vector3 f = t.forward();
        // Straight up or down has no heading.
        gaugesHeading_output =
            f.x == 0 && f.z == 0 ? 0 : std::atan(f.x / f.z) * 180 / std::numbers::pi_v<float>;
    }
    if (gaugesGsGenerate) {
        const Vector3 change = rigidbodyVelocity - gaugesGs_lastValue;
        gaugesGs_output = Vector3::dot(change, t.up()) / scale;
        gaugesHGs_output = Vector3::dot(change, t.right()) / scale;
    }
    gaugesGs_lastValue = rigidbodyVelocity;
}

} // namespace vyr
