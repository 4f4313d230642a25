// The registered fields of the aircraft's control input: every channel, source, filter, trim
// and key, so scenes, templates and the console can set them by name.
#include "flight/GAircraft.h"

namespace vyr {

namespace {

// Fills the name tables for the two enum types used by the input fields. The source names are
// passed on at every call, while the much longer key table is built once and then skipped by its
// registered flag. No lock is taken here, so calls must not overlap.
void registerInputEnums() {
    using Source = AircraftInputState::TAxisSource;
    // The strings are what a scene or template has to write, so changing one breaks data that uses
    // the old spelling. A new source needs an entry here and also a case in the switches of
    // ProcessInputThrottle, ProcessInputSticks and ProcessInputDiscrete. Those have no default:
    // without a case the target keeps its starting value, 0 for the throttle and the discrete
    // channels and 0.5 for the sticks.
    registerEnum<Source>({{"none", Source::none},
                          {"keys", Source::keys},
                          {"keys_exp", Source::keys_exp},
                          {"input_axis", Source::input_axis},
                          {"inv_input_axis", Source::inv_input_axis},
                          {"input_axis_exp", Source::input_axis_exp},
                          {"inv_input_axis_exp", Source::inv_input_axis_exp},
                          {"user", Source::user},
                          {"mix", Source::mix},
                          {"mix_exp", Source::mix_exp},
                          {"inv_mix", Source::inv_mix},
                          {"inv_mix_exp", Source::inv_mix_exp}});
    // Key fields are written by their names ("LeftShift", "Alpha1"), as in scripts.
    if (!enumTable<Key>().registered) {
        // Taken by reference, so the entries land in the shared table and not in a local copy. The
        // guard above looks only at the flag, so a table that other code has already marked as
        // registered is left as it is.
        EnumTable& keys = enumTable<Key>();
        // The flag was not set, but the list might still hold entries. Emptying it first keeps
        // each key from being listed twice.
        keys.values.clear();
        // None is written by hand, ahead of the loop, so its spelling doesn't depend on keyName.
        // It gives data a way to name the unassigned value of a key field.
        keys.values.emplace_back("None", int(Key::None));
        // Walks the numeric values between None and Count, both excluded: with None at 0 and Count
        // at 5 it would add 1 to 4. This relies on the key enumerators being consecutive and on
        // Count staying last. A key added before Count is picked up without a change here, but it
        // needs a name from keyName.
        for (int k = int(Key::None) + 1; k < int(Key::Count); ++k)
            keys.values.emplace_back(std::string(keyName(Key(k))), k);
        // Set last, once the list is complete, so the flag never marks a table that is still being
        // filled. Later calls then skip the whole block.
        keys.registered = true;
    }
}

} // namespace

// Binds each name to its member, with the string spelled exactly like the member. Renaming a
// member therefore means deciding whether the string follows, as existing data refers to the
// string. The _wasHeld flags that ProcessInput uses to detect presses are not listed, being
// bookkeeping between two steps. No range is attached to a field here, so limits hold only where
// the input step clamps. If inputTrimMin is set clearly above inputTrimMax, for instance,
// stepWithin refuses every trim step.
void GAircraft::reflectInput(TypeBuilder<GAircraft>& t) {
    // Puts the source and key names in place before fields of those types are added. When setting
    // start values, note which field drives which. With a key source, a gear that should start up
    // needs inputGears_internal and inputGears_output at 0 and inputGears_internal_enabled false:
    // if it were true, a filter of 0.1 would lower the gear again through 0.1 and 0.19. Likewise,
    // a throttle on keys needs inputThrottle_internal2, because inputThrottle_internal is drawn
    // towards it on each step.
    registerInputEnums();
    // The channels' values are fields too: a scene may start an aircraft with its gear up or
    // its throttle open.
    t.field("wPressed", &GAircraft::wPressed)
        .field("sPressed", &GAircraft::sPressed)
        .field("aPressed", &GAircraft::aPressed)
        .field("dPressed", &GAircraft::dPressed)
        .field("startPressed", &GAircraft::startPressed)
        .field("inputTrimStep", &GAircraft::inputTrimStep)
        .field("inputTrimMax", &GAircraft::inputTrimMax)
        .field("inputTrimMin", &GAircraft::inputTrimMin)
        .field("inputTrimKey", &GAircraft::inputTrimKey)
        .field("inputSensivity", &GAircraft::inputSensivity)
        .field("inputSensivityStep", &GAircraft::inputSensivityStep)
        .field("inputSensivityMin", &GAircraft::inputSensivityMin)
        .field("inputSensivityMax", &GAircraft::inputSensivityMax)
        .field("inputSensivityKeyForIncrement", &GAircraft::inputSensivityKeyForIncrement)
        .field("inputSensivityKeyForDecrement", &GAircraft::inputSensivityKeyForDecrement)
        .field("inputSensivityCoefficientSpeed", &GAircraft::inputSensivityCoefficientSpeed)
        .field("inputSensivityCoefficientSpeedLimit",
               &GAircraft::inputSensivityCoefficientSpeedLimit)
        .field("inputElevator_internal", &GAircraft::inputElevator_internal)
        .field("inputElevator_output", &GAircraft::inputElevator_output)
        .field("inputElevatorSource", &GAircraft::inputElevatorSource)
        .field("inputElevatorSourceExpK", &GAircraft::inputElevatorSourceExpK)
        .field("inputElevatorSourceInputAxis", &GAircraft::inputElevatorSourceInputAxis)
        .field("inputElevatorKeyForIncrement", &GAircraft::inputElevatorKeyForIncrement)
        .field("inputElevatorKeyForDecrement", &GAircraft::inputElevatorKeyForDecrement)
        .field("inputElevatorKeySmoothFilter", &GAircraft::inputElevatorKeySmoothFilter)
        .field("inputElevatorGlobalSmoothFilter", &GAircraft::inputElevatorGlobalSmoothFilter)
        .field("inputElevatorTrim", &GAircraft::inputElevatorTrim)
        .field("inputElevatorSensivityCoefficientSpeed",
               &GAircraft::inputElevatorSensivityCoefficientSpeed)
        .field("inputAilerons_internal", &GAircraft::inputAilerons_internal)
        .field("inputAilerons_output", &GAircraft::inputAilerons_output)
        .field("inputAileronsSource", &GAircraft::inputAileronsSource)
        .field("inputAileronsSourceExpK", &GAircraft::inputAileronsSourceExpK)
        .field("inputAileronsSourceInputAxis", &GAircraft::inputAileronsSourceInputAxis)
        .field("inputAileronsKeyForIncrement", &GAircraft::inputAileronsKeyForIncrement)
        .field("inputAileronsKeyForDecrement", &GAircraft::inputAileronsKeyForDecrement)
        .field("inputAileronsKeySmoothFilter", &GAircraft::inputAileronsKeySmoothFilter)
        .field("inputAileronsGlobalSmoothFilter", &GAircraft::inputAileronsGlobalSmoothFilter)
        .field("inputAileronsTrim", &GAircraft::inputAileronsTrim)
        .field("inputAileronsSensivityCoefficientSpeed",
               &GAircraft::inputAileronsSensivityCoefficientSpeed)
        .field("inputRudder_internal", &GAircraft::inputRudder_internal)
        .field("inputRudder_output", &GAircraft::inputRudder_output)
        .field("inputRudderSource", &GAircraft::inputRudderSource)
        .field("inputRudderSourceExpK", &GAircraft::inputRudderSourceExpK)
        .field("inputRudderSourceInputAxis", &GAircraft::inputRudderSourceInputAxis)
        .field("inputRudderKeyForIncrement", &GAircraft::inputRudderKeyForIncrement)
        .field("inputRudderKeyForDecrement", &GAircraft::inputRudderKeyForDecrement)
        .field("inputRudderKeySmoothFilter", &GAircraft::inputRudderKeySmoothFilter)
        .field("inputRudderGlobalSmoothFilter", &GAircraft::inputRudderGlobalSmoothFilter)
        .field("inputRudderTrim", &GAircraft::inputRudderTrim)
        .field("inputRudderSensivityCoefficientSpeed",
               &GAircraft::inputRudderSensivityCoefficientSpeed)
        .field("inputThrottle_internal2", &GAircraft::inputThrottle_internal2)
        .field("inputThrottle_internal", &GAircraft::inputThrottle_internal)
        .field("inputThrottle_output", &GAircraft::inputThrottle_output)
        .field("inputThrottleSource", &GAircraft::inputThrottleSource)
        .field("inputThrottleSourceInputAxis", &GAircraft::inputThrottleSourceInputAxis)
        .field("inputThrottleSourceExpK", &GAircraft::inputThrottleSourceExpK)
        .field("inputThrottleIncrementDecrementStep",
               &GAircraft::inputThrottleIncrementDecrementStep)
        .field("inputThrottleKeyForIncrement", &GAircraft::inputThrottleKeyForIncrement)
        .field("inputThrottleKeyForDecrement", &GAircraft::inputThrottleKeyForDecrement)
        .field("inputThrottleKeyFor0p", &GAircraft::inputThrottleKeyFor0p)
        .field("inputThrottleKeyFor10p", &GAircraft::inputThrottleKeyFor10p)
        .field("inputThrottleKeyFor20p", &GAircraft::inputThrottleKeyFor20p)
        .field("inputThrottleKeyFor30p", &GAircraft::inputThrottleKeyFor30p)
        .field("inputThrottleKeyFor40p", &GAircraft::inputThrottleKeyFor40p)
        .field("inputThrottleKeyFor50p", &GAircraft::inputThrottleKeyFor50p)
        .field("inputThrottleKeyFor60p", &GAircraft::inputThrottleKeyFor60p)
        .field("inputThrottleKeyFor70p", &GAircraft::inputThrottleKeyFor70p)
        .field("inputThrottleKeyFor80p", &GAircraft::inputThrottleKeyFor80p)
        .field("inputThrottleKeyFor90p", &GAircraft::inputThrottleKeyFor90p)
        .field("inputThrottleKeyFor100p", &GAircraft::inputThrottleKeyFor100p)
        .field("inputThrottleKeySmoothFilter", &GAircraft::inputThrottleKeySmoothFilter)
        .field("inputThrottleGlobalSmoothFilter", &GAircraft::inputThrottleGlobalSmoothFilter)
        .field("kThrottle_aft", &GAircraft::kThrottle_aft)
        .field("inputThrottleAfterburnerSource", &GAircraft::inputThrottleAfterburnerSource)
        .field("inputThrottleAfterburnerSourceInputAxis",
               &GAircraft::inputThrottleAfterburnerSourceInputAxis)
        .field("inputThrottleKeyForAfterburner", &GAircraft::inputThrottleKeyForAfterburner)
        .field("inputThrottleAfterburnerMultiplier", &GAircraft::inputThrottleAfterburnerMultiplier)
        .field("kThrottle_rev", &GAircraft::kThrottle_rev)
        .field("inputThrottleReverseSource", &GAircraft::inputThrottleReverseSource)
        .field("inputThrottleReverseSourceInputAxis",
               &GAircraft::inputThrottleReverseSourceInputAxis)
        .field("inputThrottleKeyForReverse", &GAircraft::inputThrottleKeyForReverse)
        .field("inputThrottleReverseMultiplier", &GAircraft::inputThrottleReverseMultiplier)
        .field("kThrottle_ntr", &GAircraft::kThrottle_ntr)
        .field("inputThrottleNitroSource", &GAircraft::inputThrottleNitroSource)
        .field("inputThrottleNitroSourceInputAxis", &GAircraft::inputThrottleNitroSourceInputAxis)
        .field("inputThrottleKeyForNitro", &GAircraft::inputThrottleKeyForNitro)
        .field("inputThrottleNitroMultiplier", &GAircraft::inputThrottleNitroMultiplier)
        .field("inputThrottleNitroTime", &GAircraft::inputThrottleNitroTime)
        .field("inputThrottleNitroFilter", &GAircraft::inputThrottleNitroFilter)
        .field("inputThrottleNitroInitialCount", &GAircraft::inputThrottleNitroInitialCount)
        .field("inputThrottleNitroCount", &GAircraft::inputThrottleNitroCount)
        .field("kThrottle_ntr_time", &GAircraft::kThrottle_ntr_time)
        .field("kThrottle_ntr_multiplier", &GAircraft::kThrottle_ntr_multiplier)
        .field("inputGears_internal", &GAircraft::inputGears_internal)
        .field("inputGears_output", &GAircraft::inputGears_output)
        .field("inputGears_internal_enabled", &GAircraft::inputGears_internal_enabled)
        .field("inputGearsSource", &GAircraft::inputGearsSource)
        .field("inputGearsSourceInputAxis", &GAircraft::inputGearsSourceInputAxis)
        .field("inputGearsSourceExpK", &GAircraft::inputGearsSourceExpK)
        .field("inputGearsKeySmoothFilter", &GAircraft::inputGearsKeySmoothFilter)
        .field("inputGearsGlobalSmoothFilter", &GAircraft::inputGearsGlobalSmoothFilter)
        .field("inputGearsKeyForToggle", &GAircraft::inputGearsKeyForToggle)
        .field("inputFlaps_internal", &GAircraft::inputFlaps_internal)
        .field("inputFlaps_output", &GAircraft::inputFlaps_output)
        .field("inputFlaps_internal_enabled", &GAircraft::inputFlaps_internal_enabled)
        .field("inputFlapsSource", &GAircraft::inputFlapsSource)
        .field("inputFlapsSourceInputAxis", &GAircraft::inputFlapsSourceInputAxis)
        .field("inputFlapsSourceExpK", &GAircraft::inputFlapsSourceExpK)
        .field("inputFlapsKeySmoothFilter", &GAircraft::inputFlapsKeySmoothFilter)
        .field("inputFlapsGlobalSmoothFilter", &GAircraft::inputFlapsGlobalSmoothFilter)
        .field("inputFlapsKeyForToggle", &GAircraft::inputFlapsKeyForToggle)
        .field("inputBrakes_internal", &GAircraft::inputBrakes_internal)
        .field("inputBrakes_output", &GAircraft::inputBrakes_output)
        .field("inputBrakesSource", &GAircraft::inputBrakesSource)
        .field("inputBrakesSourceInputAxis", &GAircraft::inputBrakesSourceInputAxis)
        .field("inputBrakesSourceExpK", &GAircraft::inputBrakesSourceExpK)
        .field("inputBrakesKeySmoothFilter", &GAircraft::inputBrakesKeySmoothFilter)
        .field("inputBrakesGlobalSmoothFilter", &GAircraft::inputBrakesGlobalSmoothFilter)
        .field("inputBrakesKeyForIncrement", &GAircraft::inputBrakesKeyForIncrement)
        .field("inputTrails_internal", &GAircraft::inputTrails_internal)
        .field("inputTrails_output", &GAircraft::inputTrails_output)
        .field("inputTrails_internal_enabled", &GAircraft::inputTrails_internal_enabled)
        .field("inputTrailsSource", &GAircraft::inputTrailsSource)
        .field("inputTrailsSourceInputAxis", &GAircraft::inputTrailsSourceInputAxis)
        .field("inputTrailsSourceExpK", &GAircraft::inputTrailsSourceExpK)
        .field("inputTrailsKeySmoothFilter", &GAircraft::inputTrailsKeySmoothFilter)
        .field("inputTrailsGlobalSmoothFilter", &GAircraft::inputTrailsGlobalSmoothFilter)
        .field("inputTrailsKeyForToggle", &GAircraft::inputTrailsKeyForToggle);
}

} // namespace vyr
