#include "flight/AnyPivots.h"
#include "flight/GAircraft.h"
#include "flight/GPivot.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/math/Mathf.h"

#include <cmath>

namespace vyr {

namespace {

using Source = PivotParams::TAxisSource;

// The value a control or gauge source reads; 0 for the sources that read no field.
float sourceValue(const GAircraft& a, Source source) {
    switch (source) {
    case Source::elevator: return a.inputElevator().output;
    case Source::ailerons: return a.inputAilerons().output;
    case Source::rudder: return a.inputRudder().output;
    case Source::gearsdown: return a.inputGears().output;
    case Source::flapsdown: return a.inputFlaps().output;
    case Source::brakes: return a.inputBrakes().output;
    case Source::throttle: return a.inputThrottle().output;
    case Source::engine: return a.gaugesShaft_output;
    case Source::altimeter: return a.gaugesAltimeter_output;
    case Source::vario: return a.gaugesVario_output;
    case Source::rpm: return a.gaugesRpm_output;
    case Source::velocity: return a.gaugesAirspeed_output;
    case Source::heading: return a.gaugesHeading_output;
    case Source::gs: return a.gaugesGs_output;
    default: return 0;
    }
}

// One channel's angle in degrees: controls sweep from min to max, gauges turn k full turns per
// unit above min, a named value does either depending on whether the channel has a range.
float channel(const GAircraft& a, const PivotChannel& c) {
    const float min = c.angleWhenMin;
    const float max = c.angleWhenMax;
    const float k = c.turnsPerUnit;
    const Source source = c.source;
    switch (source) {
    case Source::none: return 0;
    case Source::dummy: return min;
    case Source::elevator:
    case Source::ailerons:
    case Source::rudder:
    case Source::gearsdown:
    case Source::flapsdown:
    case Source::brakes:
    case Source::throttle: return min + (max - min) * k * sourceValue(a, source);
    case Source::engine: return sourceValue(a, source);
    case Source::altimeter:
    case Source::vario:
    case Source::rpm:
    case Source::velocity:
    case Source::heading:
    case Source::gs: return k * (sourceValue(a, source) - min) * 360;
    case Source::any: {
        const float v = getAnyPivot(c.sourceName);
        if (std::abs(max - min) < 0.000001f)
            return k * (v - min) * 360;
        return min + v * (max - min) * k;
    }
    }
    return 0;
}

} // namespace

// Registers the trail and vibration members under string names, each as state or as field. The
// strings are separate from the identifiers, so renaming a member does not change its registered
// name.
void GAircraft::reflectMotion(TypeBuilder<GAircraft>& t) {
    t.state("surfacetrails_interval_count", &GAircraft::surfacetrails_interval_count)
        .state("addTrails_value", &GAircraft::addTrails_value)
        .field("vibrationDirection", &GAircraft::vibrationDirection)
        .state("vibrationAmplitudePeak", &GAircraft::vibrationAmplitudePeak)
        .state("vibrationAmplitude", &GAircraft::vibrationAmplitude)
        .field("vibrationDuration", &GAircraft::vibrationDuration)
        .state("vibrationTime", &GAircraft::vibrationTime)
        .field("vibrationFrequency", &GAircraft::vibrationFrequency)
        .state("vibrationLastTime", &GAircraft::vibrationLastTime)
        .field("vibratorCount", &GAircraft::vibratorCount)
        .field("vibrator0_subvibratorCount", &GAircraft::vibrator0_subvibratorCount)
        .field("vibrator1_subvibratorCount", &GAircraft::vibrator1_subvibratorCount)
        .field("vibrator2_subvibratorCount", &GAircraft::vibrator2_subvibratorCount)
        .field("vibrator3_subvibratorCount", &GAircraft::vibrator3_subvibratorCount)
        .field("vibratorDefault_subvibratorCount", &GAircraft::vibratorDefault_subvibratorCount)
        .state("vibratorsRndValidFor", &GAircraft::vibratorsRndValidFor);
}

void GAircraft::ProcessPivots() {
    // Must come first: the pivots below read the gauge outputs, which would otherwise still be
    // those of the step before.
    ProcessGauges();
    for (int i = 0; i < surfacepivots_count; ++i)
        if (GPivot* p = surfacepivots[size_t(i)])
            ProcessPivot(*p, p->gameObject());
    for (int i = 0; i < labeled_surfacepivots_count; ++i) {
        // A labeled pivot is a plain description that points to its object, whereas a GPivot
        // supplies its own; both end in the same ProcessPivot.
        LabeledSurfacePivotDesc& p = labeled_surfacepivots[size_t(i)];
        if (p.gameObject)
            ProcessPivot(p, *p.gameObject);
    }
}

void GAircraft::ProcessPivot(PivotParams& p, GameObject& object) {
    float sum = 0;
    for (const PivotChannel& c : p.channels)
        sum += channel(*this, c);
    const float angle = mathf::clamp(sum, p.limitMin, p.limitMax);
    setAnyPivot(p.id, angle);
    Vector3 e{p.rotationAroundRightOffset, p.rotationAroundUpOffset, p.rotationAroundForwardOffset};
    switch (p.rotationPivotAxis) {
    case TAxisOrientation::right: e.x += angle; break;
    case TAxisOrientation::up: e.y += angle; break;
    case TAxisOrientation::forward: e.z += angle; break;
    }
    p.localEulerAngles = e;
    object.transform().setLocalEulerAngles(e);
}

} // namespace vyr
