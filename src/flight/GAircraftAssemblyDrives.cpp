// The drive keys of a labeled drive ("..._engine_preset:acrobatic_rpms:700_"), in the order
// they are read: a preset first, then the type, the speed and force shorthands, and finally
// every field under its own name, so a field's own key beats a shorthand.
#include "flight/GAircraftPartReader.h"

namespace vyr {
namespace {

// Runs before the other reads, so what a preset sets is only a starting point. A preset text that
// matches neither name leaves d as it was. For "_engine_preset:acrobatic_rpms:700_" on a drive
// whose type is not one of the rotor types in readDrive's switch, the ratio is 23000 here and 700
// once "rpms" has been read.
void readPreset(PartReader& r, DriveParams& d) {
    std::string preset;
    r.text("preset", preset);
    if (preset == "attackhelicopter") {
        d.type = TDriveType::rotor_basic;
        d.bladeMass = 100;
        d.bladeLength = 5;
        d.bladeNumber = 4;
        d.throttleMax = d.throttleAfterburner = 12857;
        d.throttleRpmConversionFilter = 0.00005f;
        d.shaftOutputPivotId = "drive1";
    } else if (preset == "acrobatic") {
        // This preset leaves the type alone. With both limits at 1, a throttle of 1 aims at 1 *
        // 23000 in processDrive, and a throttle above 1 adds nothing, since the gap between the
        // two limits is zero.
        d.throttleRpmConversionRatio = 23000;
        d.throttleMax = d.throttleAfterburner = 1;
        d.shaftOutputPivotId = "drive1";
    }
}

// Reads one control as a pair: where it comes from and which pivot it may follow. Naming a pivot
// is enough to select it, but the source key is read afterwards and wins. So a pivot key with
// "lever" alone gives the pivot source, while adding "throttle" under the source key puts the
// source back to throttle and still stores "lever".
void readControlSource(PartReader& r, std::string_view sourceKey, std::string_view pivotKey,
                       TDrivePowerControlBy& source, std::string& pivotName) {
    if (r.present(pivotKey))
        source = TDrivePowerControlBy::pivot;
    // Starts from the source as it stands after the pivot test, and is converted back only if the
    // key was found, so a missing key cannot change the source.
    std::string text(fromTDrivePowerControlBy(source));
    if (r.text(sourceKey, text))
        source = toTDrivePowerControlBy(text);
    r.text(pivotKey, pivotName);
}

} // namespace

// Overwrites fields of d for the keys it finds and relies on the rest keeping their values.
// Several keys write the same field, so the order of the calls decides the winner and must not be
// changed for tidiness.
void readDrive(PartReader& r, DriveParams& d) {
    readPreset(r, d);

    // The type has to be settled here, from the default, the preset or the key, because the switch
    // below uses it to choose the field that "rpms" means.
    std::string type(fromTDriveType(d.type));
    if (r.text("type", type))
        d.type = toTDriveType(type);

    // "rpms:700" becomes theoreticalTargetRpms for the four rotor types listed, but the
    // throttle-to-rpm ratio for the others, including rotor and tailrotor. "power" is read only
    // for the three second rotor types.
    switch (d.type) {
    case TDriveType::rotor_basic: r.number("rpms", d.theoreticalTargetRpms); break;
    case TDriveType::forward_rotor2:
    case TDriveType::up_rotor2:
    case TDriveType::right_rotor2:
        r.number("rpms", d.theoreticalTargetRpms);
        r.number("power", d.theoreticalEnginePower);
        break;
    default: r.number("rpms", d.throttleRpmConversionRatio); break;
    }

    // The two limits are filled crosswise first and straight afterwards, so one key alone serves
    // for both. "dryForce:10" alone gives 10 and 10. With "aftForce:15" added, the first two lines
    // give afterburner 10 and max 15, and the last two turn that into max 10 and afterburner 15.
    // "force" sits between the passes, so "force:12" with "dryForce:10" ends as max 10 and
    // afterburner 12.
    r.number("dryForce", d.throttleAfterburner);
    r.number("aftForce", d.throttleMax);
    r.number("force", d.throttleMax);
    r.number("force", d.throttleAfterburner);
    r.number("idleForce", d.throttleIdle);
    r.number("dryForce", d.throttleMax);
    r.number("aftForce", d.throttleAfterburner);

    // For the types that take the default case above, this is the same field as "rpms", so
    // "conversion" wins when a name carries both.
    r.number("conversion", d.throttleRpmConversionRatio);
    r.number("conversionFilter", d.throttleRpmConversionFilter);
    r.number("mass", d.bladeMass);
    // One value for both ends gives a blade of even width. bladeWidthMin and bladeWidthMax, read
    // further down, can still make it taper.
    r.number("bladeWidth", d.bladeWidthMin, d.bladeWidthMax);

    r.flag("powered", d.powered);
    r.number("poweredFactor", d.poweredFactor);
    r.number("poweredFactorFilter", d.poweredFactorFilter);

    // The four controls are independent: a pivot named for one does not move the others to a
    // pivot.
    readControlSource(r, "powerControlBy", "powerControlByPivot", d.powerControlBy,
                      d.powerControlByPivot);
    readControlSource(r, "powerCollectiveControlBy", "powerCollectiveControlByPivot",
                      d.powerCollectiveControlBy, d.powerCollectiveControlByPivot);
    readControlSource(r, "powerCyclicForwardControlBy", "powerCyclicForwardControlByPivot",
                      d.powerCyclicForwardControlBy, d.powerCyclicForwardControlByPivot);
    readControlSource(r, "powerCyclicSideControlBy", "powerCyclicSideControlByPivot",
                      d.powerCyclicSideControlBy, d.powerCyclicSideControlByPivot);

    // From here the keys carry the field names. Moving this block above the shorthands would
    // reverse the winner: "idleForce:0.2" with "throttleIdle:0.3" must end as 0.3.
    r.number("throttleIdle", d.throttleIdle);
    r.number("throttleMax", d.throttleMax);
    r.number("throttleAfterburner", d.throttleAfterburner);
    r.number("throttleRpmConversionRatio", d.throttleRpmConversionRatio);
    r.number("throttleRpmConversionFilter", d.throttleRpmConversionFilter);
    r.number("theoreticalTargetRpms", d.theoreticalTargetRpms);
    r.number("theoreticalEnginePower", d.theoreticalEnginePower);
    r.number("throttleBiasOffset", d.throttleBiasOffset);
    r.number("throttleBiasMultiplier", d.throttleBiasMultiplier);
    r.number("throttleForwardRearOffset", d.throttleForwardRearOffset);
    r.number("throttleLeftRightOffset", d.throttleLeftRightOffset);
    r.number("yawForceMultiplier", d.yawForceMultiplier);
    r.number("dumperForceMultiplier", d.dumperForceMultiplier);
    r.number("commonFilter", d.commonFilter);
    r.number("pitchFilter", d.pitchFilter);
    r.number("rollFilter", d.rollFilter);
    r.number("yawFilter", d.yawFilter);
    r.number("dumperFilter", d.dumperFilter);
    r.number("bladeMass", d.bladeMass);
    r.integer("bladeNumber", d.bladeNumber);
    r.number("bladeLength", d.bladeLength);
    r.number("bladeWidthMin", d.bladeWidthMin);
    r.number("bladeWidthMax", d.bladeWidthMax);
    r.number("bladeDepth", d.bladeDepth);
    r.number("bladeAngleYaw", d.bladeAngleYaw);
    r.number("bladeAnglePitch", d.bladeAnglePitch);
    r.number("bladeShapeCoefficient", d.bladeShapeCoefficient);
    r.flag("bladeWashEnabled", d.bladeWashEnabled);
    r.number("bladeWashRadiusNormal", d.bladeWashRadiusNormal);
    r.number("bladeWashRadiusTangent", d.bladeWashRadiusTangent);
    r.number("bladeWashFactor", d.bladeWashFactor);
    r.number("bladeWashSpread", d.bladeWashSpread);
    r.number("rotorCollectiveBias", d.rotorCollectiveBias);
    r.number("rotorCollectiveCoefficient", d.rotorCollectiveCoefficient);
    r.number("rotorCyclicForwardCoefficient", d.rotorCyclicForwardCoefficient);
    r.number("rotorCyclicSideCoefficient", d.rotorCyclicSideCoefficient);
    r.number("rotorAutorotationCoefficient", d.rotorAutorotationCoefficient);

    // Each component has two spellings. The one without the dot is read second and wins if both
    // are given.
    r.number("basicRotorTailOffset.x", d.basicRotorTailOffset.x);
    r.number("basicRotorTailOffset.y", d.basicRotorTailOffset.y);
    r.number("basicRotorTailOffset.z", d.basicRotorTailOffset.z);
    r.number("basicRotorTailOffsetX", d.basicRotorTailOffset.x);
    r.number("basicRotorTailOffsetY", d.basicRotorTailOffset.y);
    r.number("basicRotorTailOffsetZ", d.basicRotorTailOffset.z);

    r.number("basicRotorBladeForcePoint", d.basicRotorBladeForcePoint);
    r.number("basicRotorAirdensityBias", d.basicRotorAirdensityBias);
    r.number("basicRotorAirdensityExp", d.basicRotorAirdensityExp);

    // A row of references into d, so that one loop can serve three axes. Writing through a row
    // changes the drive itself, even though the array is const, and the rows are valid only while
    // d is.
    struct Overspeed {
        const char* axis;
        float& factor;
        float& exponent;
        float& atSpeed;
        float& min;
        float& max;
        float& offsetSpeed;
        float& offsetValue;
        float& multiplier;
        float& vibration;
        int& vibratorId;
    };
    // The values are matched to the members by position. Nearly all are floats, so two swapped
    // entries would still compile and send a key to the wrong field.
    const Overspeed axes[] = {
        {"Pitch", d.overspeedPitchFactor, d.overspeedPitchFactorExponent,
         d.overspeedPitchFactorAtSpeed, d.overspeedPitchFactorMin, d.overspeedPitchFactorMax,
         d.overspeedPitchFactorOffsetSpeed, d.overspeedPitchFactorOffsetValue,
         d.overspeedPitchFactorMultiplier, d.overspeedPitchFactorVibration,
         d.overspeedPitchFactorVibratorId},
        {"Roll", d.overspeedRollFactor, d.overspeedRollFactorExponent, d.overspeedRollFactorAtSpeed,
         d.overspeedRollFactorMin, d.overspeedRollFactorMax, d.overspeedRollFactorOffsetSpeed,
         d.overspeedRollFactorOffsetValue, d.overspeedRollFactorMultiplier,
         d.overspeedRollFactorVibration, d.overspeedRollFactorVibratorId},
        {"Yaw", d.overspeedYawFactor, d.overspeedYawFactorExponent, d.overspeedYawFactorAtSpeed,
         d.overspeedYawFactorMin, d.overspeedYawFactorMax, d.overspeedYawFactorOffsetSpeed,
         d.overspeedYawFactorOffsetValue, d.overspeedYawFactorMultiplier,
         d.overspeedYawFactorVibration, d.overspeedYawFactorVibratorId},
    };
    for (const Overspeed& o : axes) {
        // The keys are assembled to equal the field names: "overspeed" + "Pitch" + "Factor" gives
        // overspeedPitchFactor, and adding "AtSpeed" gives overspeedPitchFactorAtSpeed. A new axis
        // needs only a new row.
        const std::string base = std::string("overspeed") + o.axis + "Factor";
        r.number(base, o.factor);
        r.number(base + "Exponent", o.exponent);
        r.number(base + "AtSpeed", o.atSpeed);
        r.number(base + "Min", o.min);
        r.number(base + "Max", o.max);
        r.number(base + "OffsetSpeed", o.offsetSpeed);
        r.number(base + "OffsetValue", o.offsetValue);
        r.number(base + "Multiplier", o.multiplier);
        r.number(base + "Vibration", o.vibration);
        r.integer(base + "VibratorId", o.vibratorId, true);
    }

    r.number("climbReductionWithSpeed", d.climbReductionWithSpeed);
    r.number("climbReductionWithSpeedAtSpeed", d.climbReductionWithSpeedAtSpeed);
    r.number("climbReductionWithVerticalSpeed", d.climbReductionWithVerticalSpeed);
    r.number("climbReductionWithVerticalSpeedAtSpeed", d.climbReductionWithVerticalSpeedAtSpeed);
    r.number("basicRotorVariationMultiplier", d.basicRotorVariationMultiplier);
    r.number("basicRotorVelocityFactor", d.basicRotorVelocityFactor);
    r.number("basicRotorProjectedVelocityFactor", d.basicRotorProjectedVelocityFactor);
    r.number("basicRotorProjectedVelocityMultiplier", d.basicRotorProjectedVelocityMultiplier);
    r.number("basicRotorProjectedVelocityForwardOffset",
             d.basicRotorProjectedVelocityForwardOffset);
    r.number("basicRotorProjectedVelocityRearOffset", d.basicRotorProjectedVelocityRearOffset);
    r.number("basicRotorProjectedVelocityLeftOffset", d.basicRotorProjectedVelocityLeftOffset);
    r.number("basicRotorProjectedVelocityRightOffset", d.basicRotorProjectedVelocityRightOffset);

    // Read last, so it replaces the "drive1" of a preset. processDrive publishes the shaft under
    // this name and the speed under the name plus ".rpm"; while it is empty, neither is published.
    r.text("pivotId", d.shaftOutputPivotId);
}

} // namespace vyr
