#pragma once
// The helicopter model of a labeled `rotor_basic` drive: a main rotor spooling up with its
// power, lifting with the collective, tilting with the cyclic against the roll rate, speed and
// overspeed, and a tail force from the rudder. It pushes the body directly (four blade points
// and the tail) and damps the aircraft's turning. With its engine off the blades' spin pays for
// every push, so a dead rotor coasts down and then stops pushing.

#include "platform/engine/math/Vector3.h"

namespace vyr {

class GAircraft;
class RigidBody;
class Transform;
struct DriveParams;

// flow is the rotor's velocity through the air (world axes, scaled); the cyclics are 0..1 with
// 0.5 neutral. Sets the drive's spool-up and rpm; its output stays as it was.
void processHelicopterRotor(GAircraft& aircraft, RigidBody& body, DriveParams& drive,
                            const Transform& driveTransform, Vector3 flow, float cyclicForward,
                            float cyclicSide);

// The rotational energy of the drive's blades at its speed, joules: each blade a rod of its mass
// turning about the hub.
double rotorSpinEnergy(const DriveParams& drive);

} // namespace vyr
