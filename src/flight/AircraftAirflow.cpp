/*
 * Builds one point's air velocity in world axes, in stages: a base velocity plus negated wind,
 * then propeller wash, then ground effect, and last the division by the simulation scale. Ground
 * effect either bends the velocity or leaves it alone and reports a gain through liftFactor. The
 * wash and ground fields are read from the aircraft as they stand, so they must be current for
 * this point before the call.
 */
#include "flight/AircraftAirflow.h"

#include "flight/GAircraft.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace vyr {

Vector3 aircraftAirflow(const GAircraft& a, const RigidBody& body, const AirflowStep& step,
                        Vector3 position, Vector3 previousPosition, float& liftFactor) {
    liftFactor = 1;
    const float scale = a.globalSimulationScale;
    const TSurfaceMethod method = a.kineticsSurfaceMethod;
    const bool fromDisplacement = method == TSurfaceMethod::deltaFiltered ||
                                  method == TSurfaceMethod::deltaFilteredWithPropwash;
    Vector3 v;
    if (fromDisplacement) {
        // Blending the current position into the previous one shortens the displacement: at scale
        // 1 a filter of 0.25 leaves 75% of the measured speed, and 0 leaves it all.
        const Vector3 previous = previousPosition * (1 - scale * a.kineticsSurfaceDeltaFilter) +
                                 position * (a.kineticsSurfaceDeltaFilter * scale);
        v = (position - previous) / step.fixedDeltaTime + step.negWind;
    } else {
        v = body.getPointVelocity(position) + step.negWind;
    }
    const bool withWash = method == TSurfaceMethod::rigidbodyGetPointVelocityWithPropwash ||
                          method == TSurfaceMethod::deltaFilteredWithPropwash;
    if (withWash && a.kineticsPropwash_internal > 0)
        v += step.aircraftForward * (a.tmp_propWashFactor * a.kineticsPropwash_internal);

    // The aircraft's probe distance opens this gate, but the strength follows the point's own
    // height h.
    if (a.distanceToGround < a.kineticsGroundEffectProbeMaxDistance) {
        const float h = position.y - a.yPositionOfGround;
        const float maxValue = a.kineticsGroundEffectMaxValue;
        const float coefficient = a.kineticsGroundEffectCoeficient;
        const float distance = a.kineticsGroundEffectCoeficientDistance;
        switch (a.kineticsGroundEffect) {
        case TGroundEffectType::airplane:
            // Extra sink grows with horizontal speed and fades with height: with the defaults, 10
            // times that speed at h = 0, a tenth at 10 m.
            v.y -= std::sqrt(v.x * v.x + v.z * v.z) * maxValue /
                   std::pow(1 / coefficient, h / distance);
            break;
        case TGroundEffectType::helicopter:
            v.y -= maxValue * a.kineticsGroundEffectForce / std::pow(1 / coefficient, h / distance);
            break;
        case TGroundEffectType::airplanesoft:
            // With the defaults the gain is 0.1 / h, so 2 at 5 cm and 1 from 10 cm up.
            if (method == TSurfaceMethod::deltaFilteredWithPropwash)
                liftFactor = std::max(distance * coefficient /
                                          std::max(h, a.kineticsGroundEffectProbeMinDistance),
                                      1.0f);
            break;
        case TGroundEffectType::airplanesoft2:
        case TGroundEffectType::helicoptersoft:
            // With the defaults the gain falls from 10 at the ground to 1 at about 3.3 m.
            if (method == TSurfaceMethod::deltaFilteredWithPropwash)
                liftFactor = std::min(
                    std::max(maxValue * std::pow(maxValue / coefficient, -h / distance), 1.0f),
                    maxValue);
            break;
        default: break;
        }
    }
    // liftFactor keeps the gain found above even when the velocity is dropped.
    if (GAircraft::GAircraftDropPointVelocity)
        return Vector3::zero();
    return v / scale;
}

} // namespace vyr
