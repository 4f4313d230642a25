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

using Builder = TypeBuilder<GAircraft>;
using Channel = AircraftInputState::InputChannel;
using Factor = AircraftInputState::ThrottleFactor;

// A member of one channel or throttle factor, for the registry.
template <class T>
auto channel(int c, T Channel::*member) {
    return [c, member](GAircraft& a) -> T& { return a.inputChannels[size_t(c)].*member; };
}
template <class T>
auto factor(int f, T Factor::*member) {
    return [f, member](GAircraft& a) -> T& { return a.throttleFactors[size_t(f)].*member; };
}

// The names of one channel are "input" + its name + the field's suffix.
void channelValue(Builder& t, const std::string& p, int c) {
    t.field(p + "_internal", channel(c, &Channel::internal))
        .field(p + "_output", channel(c, &Channel::output));
}

void channelSource(Builder& t, const std::string& p, int c) {
    t.field(p + "Source", channel(c, &Channel::source))
        .field(p + "SourceInputAxis", channel(c, &Channel::sourceInputAxis))
        .field(p + "SourceExpK", channel(c, &Channel::sourceExpK));
}

void channelFilters(Builder& t, const std::string& p, int c) {
    t.field(p + "KeySmoothFilter", channel(c, &Channel::keySmoothFilter))
        .field(p + "GlobalSmoothFilter", channel(c, &Channel::globalSmoothFilter));
}

void stickFields(Builder& t, const std::string& p, int c) {
    channelValue(t, p, c);
    t.field(p + "Source", channel(c, &Channel::source))
        .field(p + "SourceExpK", channel(c, &Channel::sourceExpK))
        .field(p + "SourceInputAxis", channel(c, &Channel::sourceInputAxis))
        .field(p + "KeyForIncrement", channel(c, &Channel::keyForIncrement))
        .field(p + "KeyForDecrement", channel(c, &Channel::keyForDecrement));
    channelFilters(t, p, c);
    t.field(p + "Trim", channel(c, &Channel::trim))
        .field(p + "SensivityCoefficientSpeed", channel(c, &Channel::sensivityCoefficientSpeed));
}

void toggledFields(Builder& t, const std::string& p, int c) {
    channelValue(t, p, c);
    t.field(p + "_internal_enabled", channel(c, &Channel::internal_enabled));
    channelSource(t, p, c);
    channelFilters(t, p, c);
    t.field(p + "KeyForToggle", channel(c, &Channel::keyForIncrement));
}

void throttleFields(Builder& t) {
    const std::string p = "inputThrottle";
    const int c = AircraftInputState::throttleChannel;
    t.field("inputThrottle_internal2", &GAircraft::inputThrottle_internal2);
    channelValue(t, p, c);
    channelSource(t, p, c);
    t.field("inputThrottleIncrementDecrementStep", &GAircraft::inputThrottleIncrementDecrementStep)
        .field(p + "KeyForIncrement", channel(c, &Channel::keyForIncrement))
        .field(p + "KeyForDecrement", channel(c, &Channel::keyForDecrement));
    for (int percent = 0; percent <= 100; percent += 10)
        t.field(p + "KeyFor" + std::to_string(percent) + "p",
                [i = size_t(percent / 10)](GAircraft& a) -> Key& {
                    return a.inputThrottleKeyForPercent[i];
                });
    channelFilters(t, p, c);
}

// "kThrottle_aft", "inputThrottleAfterburnerSource", ..., "inputThrottleKeyForAfterburner".
void factorFields(Builder& t, const char* k, const std::string& name, int f) {
    t.field(k, factor(f, &Factor::k))
        .field("inputThrottle" + name + "Source", factor(f, &Factor::source))
        .field("inputThrottle" + name + "SourceInputAxis", factor(f, &Factor::sourceInputAxis))
        .field("inputThrottleKeyFor" + name, factor(f, &Factor::key))
        .field("inputThrottle" + name + "Multiplier", factor(f, &Factor::multiplier));
}

} // namespace

void GAircraft::reflectInput(TypeBuilder<GAircraft>& t) {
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
               &GAircraft::inputSensivityCoefficientSpeedLimit);
    using S = AircraftInputState;
    stickFields(t, "inputElevator", S::elevatorChannel);
    stickFields(t, "inputAilerons", S::aileronsChannel);
    stickFields(t, "inputRudder", S::rudderChannel);
    throttleFields(t);
    factorFields(t, "kThrottle_aft", "Afterburner", S::afterburnerFactor);
    factorFields(t, "kThrottle_rev", "Reverse", S::reverseFactor);
    factorFields(t, "kThrottle_ntr", "Nitro", S::nitroFactor);
    t.field("inputThrottleNitroTime", &GAircraft::inputThrottleNitroTime)
        .field("inputThrottleNitroFilter", &GAircraft::inputThrottleNitroFilter)
        .field("inputThrottleNitroInitialCount", &GAircraft::inputThrottleNitroInitialCount)
        .field("inputThrottleNitroCount", &GAircraft::inputThrottleNitroCount)
        .field("kThrottle_ntr_time", &GAircraft::kThrottle_ntr_time)
        .field("kThrottle_ntr_multiplier", &GAircraft::kThrottle_ntr_multiplier);
    toggledFields(t, "inputGears", S::gearsChannel);
    toggledFields(t, "inputFlaps", S::flapsChannel);
    const std::string brakes = "inputBrakes";
    channelValue(t, brakes, S::brakesChannel);
    channelSource(t, brakes, S::brakesChannel);
    channelFilters(t, brakes, S::brakesChannel);
    t.field("inputBrakesKeyForIncrement", channel(S::brakesChannel, &Channel::keyForIncrement));
    toggledFields(t, "inputTrails", S::trailsChannel);
}

} // namespace vyr
