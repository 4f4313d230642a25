#pragma once
// The velocity of one point of the aircraft through the air, as surfaces and drives both see it:
// measured from the body or from the point's own displacement, with wind, propeller wash and
// ground effect, and zero on a drop step (a teleport must not read as speed).

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <array>

namespace vyr {

class GAircraft;
class RigidBody;

// The right, up and forward axes of a rotation, in one pass over the quaternion (a surface needs
// all three every step).
inline std::array<Vector3, 3> axesOf(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {Vector3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)},
            Vector3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)},
            Vector3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)}};
}

// What every point of the aircraft shares in one step.
struct AirflowStep {
    Vector3 negWind;         // m/s, the air's velocity negated
    Vector3 aircraftForward; // the wash blows along it
    float fixedDeltaTime;    // seconds between this position and the previous one
};

// position and previousPosition are world positions this step and the last. liftFactor is set to
// the ground effect's lift gain (1 when none). The result is divided by the simulation scale.
Vector3 aircraftAirflow(const GAircraft& aircraft, const RigidBody& body, const AirflowStep& step,
                        Vector3 position, Vector3 previousPosition, float& liftFactor);

} // namespace vyr
