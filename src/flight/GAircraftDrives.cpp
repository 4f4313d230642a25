// The aircraft's engines: every step each drive's speed follows its control, becomes thrust,
// rotor or tail-rotor forces on the body, turns its shaft and publishes shaft and speed by name
// for pivots and sound markers; propellers also leave the wash the surfaces feel.

#include "flight/AircraftAirflow.h"
#include "flight/AnyPivots.h"
#include "flight/GAircraft.h"
#include "flight/GDrive.h"
#include "flight/HelicopterRotor.h"
#include "flight/accessories/GWindBasic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"

#include <fmt/core.h>

#include <cmath>

namespace vyr {
namespace {

// Counted in turns, because processDrive adds drive_rpm / 60 * dt. As a whole number of turns, it
// can be taken off without changing the angle at which a turning part stands.
constexpr float shaftWrapTurns = 3600000; // the shaft angle wraps here so floats keep precision

// The name a drive publishes its speed under (its shaft name + ".rpm"), built into the cache
// only when the shaft name changed.
const std::string& rpmKey(std::string& cache, const std::string& shaftName) {
    // The 4 is the length of ".rpm": "drive1" needs a cache of 10 characters. An empty cache fails
    // the length test and is filled on first use. The suffix is not compared because it is written
    // here, and an unchanged name costs no new string.
    if (cache.size() != shaftName.size() + 4 ||
        cache.compare(0, shaftName.size(), shaftName) != 0) {
        cache = shaftName;
        cache += ".rpm";
    }
    return cache;
}

// processDrive uses this to keep these types out of its own force step.
bool isSecondGenerationRotor(TDriveType type) {
    return type == TDriveType::forward_rotor2 || type == TDriveType::up_rotor2 ||
           type == TDriveType::right_rotor2;
}

float channel(const GAircraft& a, TDrivePowerControlBy source, const std::string& pivotName,
              float defaultValue) {
    switch (source) {
    case TDrivePowerControlBy::throttle: return a.inputThrottle().output;
    case TDrivePowerControlBy::pivot: return getAnyPivot(pivotName);
    case TDrivePowerControlBy::elevator: return a.inputElevator().output;
    case TDrivePowerControlBy::ailerons: return a.inputAilerons().output;
    case TDrivePowerControlBy::rudder: return a.inputRudder().output;
    default: return defaultValue;
    }
}

// Touches the line only while force vectors are drawn. The end colour tells the running state: in
// the throttle-driven types red means up to full throttle and yellow beyond it.
void setLineColours(const GAircraft& a, const DriveParams& d, Color end) {
    if (!a.globalRenderForceVectors)
        return;
    if (LineRenderer* line = d.lineRenderer.get()) {
        line->startColor = Color::blue();
        line->endColor = end;
    }
}

// Blade speed, area and force factor shared by propellers, rotors and tail rotors.
void bladeModel(GAircraft& a, const DriveParams& d) {
    // The speed of a point half a blade length from the shaft, so bladeLength acts as the
    // diameter: 600 rpm with length 2 gives 600 * 2 * 3.14 / 60, about 62.8. The three results are
    // scratch values on the aircraft, overwritten by the next drive, and must be used before then.
    a.prop_v = d.drive_rpm * d.bladeLength * mathf::PI / 60;
    // Length times mean width: length 2 with widths 0.1 and 0.3 gives an area of 0.4.
    a.prop_s = d.bladeLength * 0.5f * (d.bladeWidthMin + d.bladeWidthMax);
    a.prop_o = std::cos(d.bladeAnglePitch * mathf::Deg2Rad) * a.prop_s * d.bladeShapeCoefficient *
               a.kdrag * float(d.bladeNumber);
}

// The drive's place and axes, taken once per step. The vectors are filled by position from axesOf,
// so their order must match it.
struct DriveFrame {
    Vector3 position, right, up, forward;
};

// Spreads the rotor's lift over four points, front, back, left and right, so unequal blade angles
// tilt the aircraft. It needs the speed, factor and four angles that the rotor case of
// processDrive has just left on the aircraft.
void rotorBladeForces(GAircraft& a, RigidBody& body, const DriveParams& d, const DriveFrame& f) {
    const float scale = a.globalSimulationScale;
    const auto blade = [&](float angle, Vector3 at) {
        // The angles are measured from a quarter turn, so this cosine is the sine of the blade
        // pitch. Multiplying v by its own size keeps the sign, so negative pitch pushes down. With
        // four equal angles the quarters add up to drive_output.
        const float v = a.prop_v * std::cos(angle);
        body.addForceAtPosition(f.up * (a.prop_o * 0.25f * v * std::fabs(v) * scale), at);
    };
    const float half = d.bladeLength / 2;
    blade(a.prop_a, f.position + f.forward * half);
    blade(a.prop_a_b, f.position - f.forward * half);
    blade(a.prop_a_l, f.position - f.right * half);
    blade(a.prop_a_r, f.position + f.right * half);
}

// The rotor's gyroscopic stiffness: the aircraft is turned part of the way back towards the
// rotor's previous up vector, the more so the heavier the blades are against the aircraft.
void rotorGyroscopicCorrection(GAircraft& a, const RigidBody& body, DriveParams& d,
                               const Transform& driveTransform) {
    // Blades of 25 each, four of them, on a body of 900 give 100 / 1000, so a tenth of the old
    // direction is kept.
    const float bladeMass = d.bladeMass * float(d.bladeNumber);
    d.rotorGyroscopicCoefficient = bladeMass / (bladeMass + body.mass);
    const Vector3 up = driveTransform.up();
    const Vector3 target = d.rotorGyroscopicLastUp * d.rotorGyroscopicCoefficient +
                           up * (1 - d.rotorGyroscopicCoefficient);
    Transform& t = a.transform();
    t.setRotation(t.rotation() * Quaternion::fromToRotation(up, target));
    // Read again because turning the aircraft has also turned the drive; the up taken above no
    // longer holds.
    d.rotorGyroscopicLastUp = driveTransform.up();
}

void processDrive(GAircraft& a, RigidBody& body, DriveParams& d, GameObject& object, bool labeled,
                  Vector3 wind, const AirflowStep& step, std::string& rpmCache) {
    const Transform& t = object.transform();
    const auto axes = axesOf(t.rotation());
    const DriveFrame frame{t.position(), axes[0], axes[1], axes[2]};
    const TDriveType type = d.type;

    const bool rudderDriven = type == TDriveType::tailrotor || type == TDriveType::right_rotor2;
    const float throttle =
        channel(a, d.powerControlBy, d.powerControlByPivot,
                rudderDriven ? a.inputRudder().output : a.inputThrottle().output);
    const float cyclicForward =
        channel(a, d.powerCyclicForwardControlBy, d.powerCyclicForwardControlByPivot,
                a.inputElevator().output);
    const float cyclicSide = channel(a, d.powerCyclicSideControlBy, d.powerCyclicSideControlByPivot,
                                     a.inputAilerons().output);

    const float f = d.throttleRpmConversionFilter;
    const float ratio = d.throttleRpmConversionRatio;
    const float dt = step.fixedDeltaTime;
    switch (type) {
    case TDriveType::rotor_basic:
        // Only the helicopter model reads the drive's own flow through the air.
        if (labeled) {
            float liftFactor = 1;
            const Vector3 flow =
                aircraftAirflow(a, body, step, frame.position, d.lastPosition, liftFactor);
            processHelicopterRotor(a, body, d, t, flow, cyclicForward, cyclicSide);
        }
        break;
    case TDriveType::forward_rotor2:
    case TDriveType::up_rotor2:
    case TDriveType::right_rotor2: break;
    case TDriveType::rotor:
    case TDriveType::tailrotor:
        d.drive_rpm = (1 - f) * d.drive_rpm + f * d.throttleMax * ratio;
        setLineColours(a, d, Color::yellow());
        break;
    default: {
        const float n = a.kThrottle_ntr_multiplier;
        if (throttle <= 1) {
            d.drive_rpm =
                (1 - f) * d.drive_rpm +
                n * ratio * f * (d.throttleIdle + throttle * (d.throttleMax - d.throttleIdle));
            setLineColours(a, d, Color::red());
        } else {
            d.drive_rpm =
                (1 - f) * d.drive_rpm +
                n * ratio * f *
                    (d.throttleMax + (throttle - 1) * (d.throttleAfterburner - d.throttleMax));
            setLineColours(a, d, Color::yellow());
        }
        break;
    }
    }

    switch (type) {
    case TDriveType::propeller: {
        bladeModel(a, d);
        a.prop_a = mathf::PI / 2 - d.bladeAngleYaw * mathf::Deg2Rad;
        a.prop_vn = a.prop_v * std::cos(a.prop_a);
        const float inflow = Vector3::dot(a.rigidbodyVelocity + wind, step.aircraftForward);
        // A propeller outrunning its own blades still pulls with its full blade speed.
        a.prop_vnd = a.prop_vn > inflow ? a.prop_vn - inflow : a.prop_vn;
        d.drive_output = a.prop_o * a.prop_vnd * a.prop_vnd;
        d.bladeWashSpeed = a.prop_vnd;
        break;
    }
    case TDriveType::rotor: {
        if (a.logging())
            a.log(fmt::format("rotor control: engine_throttle = {}; engine_forward_throttle = {}; "
                              "engine_side_throttle = {};",
                              throttle, cyclicForward, cyclicSide));
        bladeModel(a, d);
        const float collective =
            (throttle - 0.5f + d.rotorCollectiveBias) * d.rotorCollectiveCoefficient;
        const float forward = (cyclicForward - 0.5f) * d.rotorCyclicForwardCoefficient;
        const float side = (cyclicSide - 0.5f) * d.rotorCyclicSideCoefficient;
        const float yaw = d.bladeAngleYaw * mathf::Deg2Rad;
        a.prop_a = mathf::PI / 2 - yaw * (collective + forward);
        a.prop_a_b = mathf::PI / 2 - yaw * (collective - forward);
        a.prop_a_l = mathf::PI / 2 - yaw * (collective + side);
        a.prop_a_r = mathf::PI / 2 - yaw * (collective - side);
        const float m = std::cos((a.prop_a + a.prop_a_b + a.prop_a_l + a.prop_a_r) / 4);
        a.prop_vn = a.prop_vnd = a.prop_v * m;
        d.drive_output = a.prop_o * a.prop_vnd * std::fabs(a.prop_vnd);
        // Held at the probe's nearest height: a rotor at the ground must not divide by nothing.
        a.kineticsGroundEffectForce += a.prop_vn / std::max(frame.position.y - a.yPositionOfGround,
                                                            a.kineticsGroundEffectProbeMinDistance);
        d.drive_rpm =
            (1 - f) * d.drive_rpm +
            f * (d.throttleMax * ratio - d.rotorAutorotationCoefficient * d.drive_output * m);
        d.bladeWashSpeed = 0;
        break;
    }
    case TDriveType::tailrotor:
        bladeModel(a, d);
        a.prop_a = mathf::PI / 2 - d.bladeAngleYaw * (0.5f - throttle) * mathf::Deg2Rad;
        a.prop_vn = a.prop_vnd = a.prop_v * std::cos(a.prop_a);
        d.drive_output = a.prop_o * a.prop_vnd * std::fabs(a.prop_vnd);
        d.bladeWashSpeed = 0;
        break;
    case TDriveType::basic:
    case TDriveType::turbofan: d.drive_output = d.drive_rpm; break;
    case TDriveType::sin:
    case TDriveType::cos:
        d.drive_output = 0;
        d.bladeWashSpeed = 0;
        break;
    default: break;
    }

    d.drive_shaft += d.drive_rpm / 60 * dt;
    if (d.drive_shaft > shaftWrapTurns)
        d.drive_shaft -= shaftWrapTurns;
    if (a.isCrashed) {
        d.drive_rpm = 0;
        d.drive_shaft = 0;
    }

    if (!d.shaftOutputPivotId.empty()) {
        if (type == TDriveType::cos) {
            setAnyPivot(d.shaftOutputPivotId, std::cos(d.drive_shaft));
        } else if (type == TDriveType::sin) {
            setAnyPivot(d.shaftOutputPivotId, std::sin(d.drive_shaft));
        } else {
            setAnyPivot(d.shaftOutputPivotId, d.drive_shaft);
            setAnyPivot(rpmKey(rpmCache, d.shaftOutputPivotId), d.drive_rpm);
        }
    }

    a.total_engine_force = a.isCrashed ? 0 : a.total_engine_force + d.drive_output;

    const bool ownForces = type == TDriveType::rotor_basic || isSecondGenerationRotor(type);
    if (a.simulationForcesActive && !ownForces) {
        const float scale = a.globalSimulationScale;
        if (type == TDriveType::tailrotor)
            body.addForceAtPosition(frame.right * (d.drive_output * scale), frame.position);
        else if (type == TDriveType::rotor)
            rotorBladeForces(a, body, d, frame);
        else
            body.addForceAtPosition(frame.forward * (d.drive_output * scale), frame.position);
    }
    if (type == TDriveType::rotor)
        rotorGyroscopicCorrection(a, body, d, t);

    d.lastPosition = frame.position;
}

// Low- and high-speed engine sound markers show their renderer on either side of their rpm
// threshold.
void updateEngineSoundMarkers(GAircraft& a) {
    for (int i = 0; i < a.labeled_surfacemisc_count; ++i) {
        auto& marker = a.labeled_surfacemisc[size_t(i)];
        if (marker.cameraPosition || !(marker.lospeed || marker.hispeed) || !marker.gameObject)
            continue;
        Renderer* renderer = marker.gameObject->getComponent<Renderer>();
        if (!renderer)
            continue;
        // The key cache belongs to the slot, not the marker. If records change places, rpmKey
        // notices the different name and rebuilds it.
        const float rpm = getAnyPivot(rpmKey(a.miscRpmKeys[size_t(i)], marker.pivotId));
        // The two conditions are exact opposites: at a threshold of 2000, a speed of 2000 shows
        // the high marker and hides the low one. A marker with both flags counts as high.
        renderer->setEnabled(marker.hispeed ? marker.rpmThreshold <= rpm
                                            : rpm < marker.rpmThreshold);
    }
}

} // namespace

// Runs the unlabeled drives, then the labeled ones, then the sound markers, which need the speeds
// just published. The totals are cleared before the body test, so without a body they read zero
// rather than last step's values.
void GAircraft::ProcessDrives() {
    total_engine_force = 0;
    kineticsGroundEffectForce = 0;
    RigidBody* body = rigidbody.get();
    if (!body)
        return;
    // Sampled once at the aircraft's position and used for all drives of the step.
    const Vector3 wind = GWindBasic::windAt(transform().position(), time()) + vibrationGet();
    const AirflowStep step{-wind, transform().forward(), time().fixedDeltaTime()};
    for (int i = 0; i < surfacedrives_count; ++i)
        if (GDrive* drive = surfacedrives[size_t(i)])
            processDrive(*this, *body, *drive, drive->gameObject(), false, wind, step,
                         driveRpmKeys[size_t(i)]);
    for (int i = 0; i < labeled_surfacedrives_count; ++i) {
        LabeledSurfaceDriveDesc& drive = labeled_surfacedrives[size_t(i)];
        if (drive.gameObject)
            processDrive(*this, *body, drive, *drive.gameObject, true, wind, step,
                         labeledDriveRpmKeys[size_t(i)]);
    }
    updateEngineSoundMarkers(*this);
}

// Puts the drives straight at a speed, past the filter: ratio 23000 with throttle 0.5 gives 11500
// at once. The idle and max limits play no part here. Labeled records need no object check because
// only their numbers change.
void GAircraft::SetDrives(float engine_throttle) {
    kThrottle_ntr_multiplier = 1;
    kThrottle_ntr_time = 0;
    const auto reset = [engine_throttle](DriveParams& d) {
        d.drive_shaft = 0;
        d.drive_rpm = d.throttleRpmConversionRatio * engine_throttle;
    };
    for (int i = 0; i < surfacedrives_count; ++i)
        if (GDrive* drive = surfacedrives[size_t(i)])
            reset(*drive);
    for (int i = 0; i < labeled_surfacedrives_count; ++i)
        reset(labeled_surfacedrives[size_t(i)]);
}

} // namespace vyr
