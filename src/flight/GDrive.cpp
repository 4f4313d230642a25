/*
 * Gives a scene drive its starting values and lists its settings and running values by name for
 * the type registry. The constructor runs first, so a value set through the registry afterwards
 * replaces the default given here. The members come from DriveParams, which lets the helicopter
 * rotor model take a scene drive and a plain record through the same reference.
 */
#include "flight/GDrive.h"

#include "platform/render/LineRenderer.h"

namespace vyr {

// The values are assigned in the body because the members belong to DriveParams, and a
// constructor's initializer list cannot name a base class's members. The base part is already
// built at this point, so these assignments override its defaults, while a plain DriveParams never
// runs them and keeps its own.
GDrive::GDrive() {
    // Scales the rotor's damping force in direct proportion, so 2 would double the resistance to
    // motion along the rotor's axis and 0 would remove it.
    dumperForceMultiplier = 1;
    // Divides the forward speed in the exponent of the overspeed curve, so a larger value delays
    // the shaking. With an exponent base of 2 and no offset speed, a speed of 350 gives 2^1 - 1 =
    // 1 and 700 gives 2^2 - 1 = 3, before the limits apply. The rotor model raises anything below
    // 0.1 to 0.1 and stores it back here.
    overspeedPitchFactorAtSpeed = 350;
    // Roll grows more slowly than pitch: with the same base of 2, a speed of 350 gives 2^(350/575)
    // - 1, about 0.52.
    overspeedRollFactorAtSpeed = 575;
    // Yaw is the slowest of the three, about 0.41 at that speed. The three speeds also add up to
    // the divisor of the rpm variation, 350 + 575 + 700 = 1625, so changing one of them also
    // changes how much the rpm follows the flow along the rotor's axis.
    overspeedYawFactorAtSpeed = 700;
    // The rotor model adds 1 to this before raising it to a power, so 0.1 means a base of 1.1 and
    // 0 would switch the roll-rate brake off, as 1 to any power stays 1.
    rollReductionWithRollSpeed = 0.1f;
    // At this roll rate the power is exactly 1, so the brake is (1.1 - 1) = 0.1 times the mass, as
    // large as the limit on the whole roll moment. It is a divisor and must not be 0.
    rollReductionWithRollSpeedAtSpeed = 1.75f;
    // Weights the levelling moment that grows with the rotor's sideways tilt. The rotor model caps
    // it at 0.1, so this default is already the strongest setting and a larger one changes
    // nothing.
    rollReductionWithMassFactor = 0.1f;
}

void GDrive::reflect(TypeBuilder<GDrive>& t) {
    // The strings are the registered names and are independent of the member names, so renaming a
    // member leaves its key alone, while editing a string changes the name it is looked up by.
    // Most entries are settings, but poweredFactor is also moved by the rotor model every step:
    // its registered value is the spool-up the drive begins with, where 0 is stopped and 1 is full
    // power.
    t.state("lastPosition", &GDrive::lastPosition)
        .field("type", &GDrive::type)
        .state("drive_rpm", &GDrive::drive_rpm)
        .state("drive_shaft", &GDrive::drive_shaft)
        .state("drive_output", &GDrive::drive_output)
        .field("powered", &GDrive::powered)
        .field("poweredFactor", &GDrive::poweredFactor)
        .field("poweredFactorFilter", &GDrive::poweredFactorFilter)
        .field("powerControlBy", &GDrive::powerControlBy)
        .field("powerCollectiveControlBy", &GDrive::powerCollectiveControlBy)
        .field("powerCyclicForwardControlBy", &GDrive::powerCyclicForwardControlBy)
        .field("powerCyclicSideControlBy", &GDrive::powerCyclicSideControlBy)
        .field("powerControlByPivot", &GDrive::powerControlByPivot)
        .field("powerCollectiveControlByPivot", &GDrive::powerCollectiveControlByPivot)
        .field("powerCyclicForwardControlByPivot", &GDrive::powerCyclicForwardControlByPivot)
        .field("powerCyclicSideControlByPivot", &GDrive::powerCyclicSideControlByPivot)
        .field("throttleIdle", &GDrive::throttleIdle)
        .field("throttleMax", &GDrive::throttleMax)
        .field("throttleAfterburner", &GDrive::throttleAfterburner)
        .field("throttleRpmConversionRatio", &GDrive::throttleRpmConversionRatio)
        .field("throttleRpmConversionFilter", &GDrive::throttleRpmConversionFilter)
        .field("theoreticalEnginePower", &GDrive::theoreticalEnginePower)
        .field("theoreticalTargetRpms", &GDrive::theoreticalTargetRpms)
        .field("throttleBiasOffset", &GDrive::throttleBiasOffset)
        .field("throttleBiasMultiplier", &GDrive::throttleBiasMultiplier)
        .field("throttleForwardRearOffset", &GDrive::throttleForwardRearOffset)
        .field("throttleLeftRightOffset", &GDrive::throttleLeftRightOffset)
        .field("yawForceMultiplier", &GDrive::yawForceMultiplier)
        .field("dumperForceMultiplier", &GDrive::dumperForceMultiplier)
        .field("commonFilter", &GDrive::commonFilter)
        .field("pitchFilter", &GDrive::pitchFilter)
        .field("rollFilter", &GDrive::rollFilter)
        .field("yawFilter", &GDrive::yawFilter)
        .field("dumperFilter", &GDrive::dumperFilter)
        .field("bladeNumber", &GDrive::bladeNumber)
        .field("bladeMass", &GDrive::bladeMass)
        .field("bladeLength", &GDrive::bladeLength)
        .field("bladeWidthMin", &GDrive::bladeWidthMin)
        .field("bladeWidthMax", &GDrive::bladeWidthMax)
        .field("bladeDepth", &GDrive::bladeDepth)
        .field("bladeAngleYaw", &GDrive::bladeAngleYaw)
        .field("bladeAnglePitch", &GDrive::bladeAnglePitch)
        .field("bladeShapeCoefficient", &GDrive::bladeShapeCoefficient)
        .field("bladeWashEnabled", &GDrive::bladeWashEnabled)
        .state("bladeWashSpeed", &GDrive::bladeWashSpeed)
        .field("bladeWashRadiusNormal", &GDrive::bladeWashRadiusNormal)
        .field("bladeWashRadiusTangent", &GDrive::bladeWashRadiusTangent)
        .field("bladeWashFactor", &GDrive::bladeWashFactor)
        .field("bladeWashSpread", &GDrive::bladeWashSpread)
        .state("rotorGyroscopicLastUp", &GDrive::rotorGyroscopicLastUp)
        .state("rotorGyroscopicCoefficient", &GDrive::rotorGyroscopicCoefficient)
        .field("rotorCollectiveBias", &GDrive::rotorCollectiveBias)
        .field("rotorCollectiveCoefficient", &GDrive::rotorCollectiveCoefficient)
        .field("rotorCyclicForwardCoefficient", &GDrive::rotorCyclicForwardCoefficient)
        .field("rotorCyclicSideCoefficient", &GDrive::rotorCyclicSideCoefficient)
        .field("rotorAutorotationCoefficient", &GDrive::rotorAutorotationCoefficient)
        .field("basicRotorTailOffset", &GDrive::basicRotorTailOffset)
        .field("basicRotorBladeForcePoint", &GDrive::basicRotorBladeForcePoint)
        .field("basicRotorAirdensityBias", &GDrive::basicRotorAirdensityBias)
        .field("basicRotorAirdensityExp", &GDrive::basicRotorAirdensityExp)
        .field("overspeedPitchFactor", &GDrive::overspeedPitchFactor)
        .field("overspeedPitchFactorExponent", &GDrive::overspeedPitchFactorExponent)
        .field("overspeedPitchFactorAtSpeed", &GDrive::overspeedPitchFactorAtSpeed)
        .field("overspeedPitchFactorMin", &GDrive::overspeedPitchFactorMin)
        .field("overspeedPitchFactorMax", &GDrive::overspeedPitchFactorMax)
        .field("overspeedPitchFactorOffsetSpeed", &GDrive::overspeedPitchFactorOffsetSpeed)
        .field("overspeedPitchFactorOffsetValue", &GDrive::overspeedPitchFactorOffsetValue)
        .field("overspeedPitchFactorMultiplier", &GDrive::overspeedPitchFactorMultiplier)
        .field("overspeedPitchFactorVibration", &GDrive::overspeedPitchFactorVibration)
        .field("overspeedPitchFactorVibratorId", &GDrive::overspeedPitchFactorVibratorId)
        .field("overspeedRollFactor", &GDrive::overspeedRollFactor)
        .field("overspeedRollFactorExponent", &GDrive::overspeedRollFactorExponent)
        .field("overspeedRollFactorAtSpeed", &GDrive::overspeedRollFactorAtSpeed)
        .field("overspeedRollFactorMin", &GDrive::overspeedRollFactorMin)
        .field("overspeedRollFactorMax", &GDrive::overspeedRollFactorMax)
        .field("overspeedRollFactorOffsetSpeed", &GDrive::overspeedRollFactorOffsetSpeed)
        .field("overspeedRollFactorOffsetValue", &GDrive::overspeedRollFactorOffsetValue)
        .field("overspeedRollFactorMultiplier", &GDrive::overspeedRollFactorMultiplier)
        .field("overspeedRollFactorVibration", &GDrive::overspeedRollFactorVibration)
        .field("overspeedRollFactorVibratorId", &GDrive::overspeedRollFactorVibratorId)
        .field("overspeedYawFactor", &GDrive::overspeedYawFactor)
        .field("overspeedYawFactorExponent", &GDrive::overspeedYawFactorExponent)
        .field("overspeedYawFactorAtSpeed", &GDrive::overspeedYawFactorAtSpeed)
        .field("overspeedYawFactorMin", &GDrive::overspeedYawFactorMin)
        .field("overspeedYawFactorMax", &GDrive::overspeedYawFactorMax)
        .field("overspeedYawFactorOffsetSpeed", &GDrive::overspeedYawFactorOffsetSpeed)
        .field("overspeedYawFactorOffsetValue", &GDrive::overspeedYawFactorOffsetValue)
        .field("overspeedYawFactorMultiplier", &GDrive::overspeedYawFactorMultiplier)
        .field("overspeedYawFactorVibration", &GDrive::overspeedYawFactorVibration)
        .field("overspeedYawFactorVibratorId", &GDrive::overspeedYawFactorVibratorId)
        .field("climbReductionWithSpeed", &GDrive::climbReductionWithSpeed)
        .field("climbReductionWithSpeedAtSpeed", &GDrive::climbReductionWithSpeedAtSpeed)
        .field("climbReductionWithVerticalSpeed", &GDrive::climbReductionWithVerticalSpeed)
        .field("climbReductionWithVerticalSpeedAtSpeed",
               &GDrive::climbReductionWithVerticalSpeedAtSpeed)
        .field("rollReductionWithRollSpeed", &GDrive::rollReductionWithRollSpeed)
        .field("rollReductionWithRollSpeedAtSpeed", &GDrive::rollReductionWithRollSpeedAtSpeed)
        .field("rollReductionWithMassFactor", &GDrive::rollReductionWithMassFactor)
        .field("basicRotorVariationMultiplier", &GDrive::basicRotorVariationMultiplier)
        .field("basicRotorVelocityFactor", &GDrive::basicRotorVelocityFactor)
        .field("basicRotorProjectedVelocityFactor", &GDrive::basicRotorProjectedVelocityFactor)
        .field("basicRotorProjectedVelocityMultiplier",
               &GDrive::basicRotorProjectedVelocityMultiplier)
        .field("basicRotorProjectedVelocityForwardOffset",
               &GDrive::basicRotorProjectedVelocityForwardOffset)
        .field("basicRotorProjectedVelocityRearOffset",
               &GDrive::basicRotorProjectedVelocityRearOffset)
        .field("basicRotorProjectedVelocityLeftOffset",
               &GDrive::basicRotorProjectedVelocityLeftOffset)
        .field("basicRotorProjectedVelocityRightOffset",
               &GDrive::basicRotorProjectedVelocityRightOffset)
        .field("shaftOutputPivotId", &GDrive::shaftOutputPivotId)
        .state("lineRenderer", &GDrive::lineRenderer);
}

} // namespace vyr
