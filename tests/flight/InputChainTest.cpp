// The aircraft's input step: key, axis and user sources of every channel kind, the throttle's
// keys and factors, trims, the stick gain's limits, gear toggling, nitro and the crash.
#include "SimTestSupport.h"

#include <cmath>
#include <functional>
#include <limits>

namespace vyr {
namespace {

using Source = AircraftInputState::TAxisSource;

// Gives each test a fresh aircraft and drives ProcessInput directly, so a test decides exactly how
// many input steps run between two changes of the keys.
class InputChain : public test::FlightWorld {
protected:
    void SetUp() override {
        FlightWorld::SetUp();
        aircraft = &makeAircraft(false);
    }
    // One input step with the keys and axes queued so far.
    void step(int n = 1) {
        // Input is applied once per call and not once per pass, so all n passes see the same keys
        // and axes. A test that needs a release to be noticed must call step between the release
        // and the next press.
        applyInput();
        for (int i = 0; i < n; ++i)
            aircraft->ProcessInput();
    }
    GAircraft* aircraft = nullptr;
};

TEST_F(InputChain, CrashedAircraftOnlyLosesItsThrottle) {
    aircraft->isCrashed = true;
    aircraft->inputThrottle().output = 0.8f;
    aircraft->inputThrottle().internal = 0.8f;
    aircraft->throttleAfterburner().k = 1;
    aircraft->throttleReverse().k = 1;
    aircraft->inputElevator().output = 0.9f;
    aircraft->sPressed = true;
    press(Key::G);
    step(5);
    EXPECT_EQ(aircraft->inputThrottle().output, 0);
    EXPECT_EQ(aircraft->inputThrottle().internal, 0);
    EXPECT_EQ(aircraft->throttleAfterburner().k, 0);
    EXPECT_EQ(aircraft->throttleReverse().k, 0);
    EXPECT_EQ(aircraft->inputElevator().output, 0.9f);
    EXPECT_EQ(aircraft->inputGears().internal, 1);
    EXPECT_TRUE(aircraft->inputGears().internal_enabled);
}

// One step of the throttle's first stage, inputThrottle_internal2, which the keys write and the
// later stages follow.
struct ThrottleKeyCase {
    const char* name;
    float start;              // the key target before the step
    std::vector<Key> held;    // keys held during the step
    bool startButton = false; // the on-screen throttle button
    float expected;           // the key target after
};

// The decrement is 0.01 per step, so 0.5 becomes 0.49, while 0.005 would fall to -0.005 and is
// held at 0. Number keys set tenths, with Alpha0 standing for 1. With 7 and 3 held together the
// result is 0.7, and the start button beats a held preset of 0.2.
const ThrottleKeyCase throttleKeyCases[] = {
    {.name = "nothing held keeps the target", .start = 0.3f, .held = {}, .expected = 0.3f},
    {.name = "the decrement key lowers it one step",
     .start = 0.5f,
     .held = {Key::T},
     .expected = 0.49f},
    {.name = "the decrement key stops at zero", .start = 0.005f, .held = {Key::T}, .expected = 0},
    {.name = "the 0 percent key closes it", .start = 0.8f, .held = {Key::Delete}, .expected = 0},
    {.name = "a preset key sets its share", .start = 0, .held = {Key::Alpha4}, .expected = 0.4f},
    {.name = "the highest of two presets wins",
     .start = 0,
     .held = {Key::Alpha7, Key::Alpha3},
     .expected = 0.7f},
    {.name = "the 100 percent key opens it fully",
     .start = 0.2f,
     .held = {Key::Alpha0},
     .expected = 1},
    {.name = "the start button opens it at once",
     .start = 0.1f,
     .held = {Key::Alpha2},
     .startButton = true,
     .expected = 1},
};

class ThrottleKeys : public InputChain, public ::testing::WithParamInterface<ThrottleKeyCase> {};

TEST_P(ThrottleKeys, SetTheKeyTarget) {
    const ThrottleKeyCase& c = GetParam();
    // Only the key target is seeded and only one step runs, so the result shows what the keys did
    // to this stage without any filtering.
    aircraft->inputThrottle_internal2 = c.start;
    aircraft->startPressed = c.startButton;
    for (Key k : c.held)
        press(k);
    step();
    EXPECT_NEAR(aircraft->inputThrottle_internal2, c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Keys, ThrottleKeys, ::testing::ValuesIn(throttleKeyCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(InputChain, ReleasingTheStartButtonKeepsFullThrottle) {
    aircraft->startPressed = true;
    step();
    aircraft->startPressed = false;
    step(10);
    EXPECT_EQ(aircraft->inputThrottle_internal2, 1);
    EXPECT_EQ(aircraft->inputThrottle().internal, 1);
    // The output follows through its key filter.
    EXPECT_NEAR(aircraft->inputThrottle().output, 1 - std::pow(0.95f, 11), 1e-4f);
}

struct ThrottleOutputCase {
    const char* name;
    Key held;
    float expectedTarget; // what the output filters toward
};

// The throttle itself stays at 0.5 in all three cases, so the different targets come from the held
// key alone: -1 for full reverse, 2 for full afterburner, and 0.5 with neither.
const ThrottleOutputCase throttleOutputCases[] = {
    {.name = "reverse drives the output negative", .held = Key::LeftControl, .expectedTarget = -1},
    {.name = "the afterburner drives it above one", .held = Key::Space, .expectedTarget = 2},
    {.name = "without either it follows the throttle", .held = Key::None, .expectedTarget = 0.5f},
};

class ThrottleOutput : public InputChain,
                       public ::testing::WithParamInterface<ThrottleOutputCase> {};

TEST_P(ThrottleOutput, FiltersTowardItsFactor) {
    const ThrottleOutputCase& c = GetParam();
    aircraft->inputThrottle_internal2 = 0.5f;
    aircraft->inputThrottle().internal = 0.5f;
    aircraft->inputThrottle().output = 0.5f;
    if (c.held != Key::None)
        press(c.held);
    step(200);
    EXPECT_NEAR(aircraft->inputThrottle().output, c.expectedTarget, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Factors, ThrottleOutput, ::testing::ValuesIn(throttleOutputCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(InputChain, UserThrottleKeepsWhatOtherCodeWrote) {
    aircraft->inputThrottle().source = Source::user;
    aircraft->inputThrottle_internal2 = 1.4f;
    aircraft->inputThrottle().internal = 0.3f;
    aircraft->inputThrottle().output = 0.77f;
    press(Key::Alpha9);
    step(3);
    EXPECT_EQ(aircraft->inputThrottle_internal2, 1);
    EXPECT_EQ(aircraft->inputThrottle().internal, 0.3f);
    EXPECT_EQ(aircraft->inputThrottle().output, 0.77f);
}

// Stick outputs of every source, with the named axis and the key-driven internal value given.
struct StickSourceCase {
    const char* name;
    Source source;
    float axis;     // the "Vertical" axis, -1..1
    float internal; // the key-driven stick value
    float expected;
};

// Sticks run from 0 to 1 with the neutral at 0.5, so an axis value a maps to 0.5 + a / 2. The
// curved sources raise the deflection to the power 1.25: 0.75 is half deflection, 0.5^1.25 is
// about 0.42, and the output is about 0.71. Mixing adds half the axis to the key value, so 0.6 and
// 0.5 give 0.85, and 1 with 1 would give 1.5 and is clamped.
const StickSourceCase stickSourceCases[] = {
    {.name = "none sits at neutral",
     .source = Source::none,
     .axis = 1,
     .internal = 1,
     .expected = 0.5f},
    {.name = "keys follow the internal value",
     .source = Source::keys,
     .axis = 0,
     .internal = 0.75f,
     .expected = 0.75f},
    {.name = "keys exp curve the internal value",
     .source = Source::keys_exp,
     .axis = 0,
     .internal = 0.75f,
     .expected = 0.5f + std::pow(0.5f, 1.25f) * 0.5f},
    {.name = "input axis rises with the axis",
     .source = Source::input_axis,
     .axis = 1,
     .internal = 0.5f,
     .expected = 1},
    {.name = "inverted input axis falls with the axis",
     .source = Source::inv_input_axis,
     .axis = 1,
     .internal = 0.5f,
     .expected = 0},
    {.name = "input axis exp curves the axis",
     .source = Source::input_axis_exp,
     .axis = 0.5f,
     .internal = 0.5f,
     .expected = 0.5f + std::pow(0.5f, 1.25f) * 0.5f},
    {.name = "inverted axis exp curves it the other way",
     .source = Source::inv_input_axis_exp,
     .axis = 0.5f,
     .internal = 0.5f,
     .expected = 0.5f - std::pow(0.5f, 1.25f) * 0.5f},
    {.name = "mix adds keys and axis",
     .source = Source::mix,
     .axis = 0.5f,
     .internal = 0.6f,
     .expected = 0.85f},
    {.name = "inverted mix subtracts the axis",
     .source = Source::inv_mix,
     .axis = 0.5f,
     .internal = 0.6f,
     .expected = 0.35f},
    {.name = "mixed sources are clamped",
     .source = Source::mix,
     .axis = 1,
     .internal = 1,
     .expected = 1},
};

class StickSources : public InputChain, public ::testing::WithParamInterface<StickSourceCase> {};

TEST_P(StickSources, GiveTheElevatorOutput) {
    const StickSourceCase& c = GetParam();
    aircraft->inputElevator().source = c.source;
    // No button held: a key source's internal value filters toward 0.5 by its key filter.
    aircraft->inputElevator().internal = c.internal;
    aircraft->inputElevator().keySmoothFilter = 0;
    axis("Vertical", c.axis);
    step();
    EXPECT_NEAR(aircraft->inputElevator().output, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Sources, StickSources, ::testing::ValuesIn(stickSourceCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

// Here up stands for the S button and down for the W button, as on a stick that is pulled to raise
// the nose.
struct StickButtonCase {
    const char* name;
    bool up, down;
    float expectedTarget;
};

// Opposite buttons cancel, so holding both has the same target as holding none.
const StickButtonCase stickButtonCases[] = {
    {.name = "the increment button alone pulls to one",
     .up = true,
     .down = false,
     .expectedTarget = 1},
    {.name = "the decrement button alone pushes to zero",
     .up = false,
     .down = true,
     .expectedTarget = 0},
    {.name = "both buttons hold the neutral", .up = true, .down = true, .expectedTarget = 0.5f},
    {.name = "no button returns to the neutral",
     .up = false,
     .down = false,
     .expectedTarget = 0.5f},
};

class StickButtons : public InputChain, public ::testing::WithParamInterface<StickButtonCase> {};

TEST_P(StickButtons, MoveTheKeyDrivenElevator) {
    const StickButtonCase& c = GetParam();
    aircraft->inputElevator().source = Source::keys;
    aircraft->inputElevator().internal = 0.3f;
    aircraft->sPressed = c.up;
    aircraft->wPressed = c.down;
    step();
    // One step of the key filter (0.05) from 0.3.
    EXPECT_NEAR(aircraft->inputElevator().internal, 0.3f * 0.95f + 0.05f * c.expectedTarget, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StickButtons, ::testing::ValuesIn(stickButtonCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

TEST_F(InputChain, UserStickKeepsWhatTheControllerWroteClamped) {
    aircraft->inputAilerons().source = Source::user;
    aircraft->inputAilerons().output = 1.7f;
    aircraft->inputRudder().source = Source::user;
    aircraft->inputRudder().output = 0.31f;
    axis("Horizontal", -1);
    step();
    EXPECT_EQ(aircraft->inputAilerons().output, 1);
    EXPECT_EQ(aircraft->inputRudder().output, 0.31f);
}

// Whatever wrote a channel (the console, the flight lab, a controller), the step holds it to
// its range, and a NaN, which every filter would carry on for good, becomes the rest value.
struct WrittenChannelCase {
    const char* name;
    std::function<float&(GAircraft&)> value;
    Source source;
    float written;
    float held;
};

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

const WrittenChannelCase writtenChannelCases[] = {
    {"UserThrottleOutputOfAThousand",
     [](GAircraft& a) -> float& { return a.inputThrottle().output; }, Source::user, 1000,
     2}, // up to full afterburner (multiplier 2)
    {"UserThrottleOutputBelowFullReverse",
     [](GAircraft& a) -> float& { return a.inputThrottle().output; }, Source::user, -1e30f, -1},
    {"UserThrottleOutputNotANumber",
     [](GAircraft& a) -> float& { return a.inputThrottle().output; }, Source::user, nan, 0},
    {"KeyThrottleTargetInfinite", [](GAircraft& a) -> float& { return a.inputThrottle_internal2; },
     Source::keys, inf, 1},
    {"KeyThrottleNotANumber", [](GAircraft& a) -> float& { return a.inputThrottle().internal; },
     Source::keys, nan, 0},
    {"UserElevatorNotANumber", [](GAircraft& a) -> float& { return a.inputElevator().output; },
     Source::user, nan, 0.5f},
    {"SourcelessElevatorNotANumber",
     [](GAircraft& a) -> float& { return a.inputElevator().output; }, Source::none, nan, 0.5f},
    {"KeyRudderInternalHuge", [](GAircraft& a) -> float& { return a.inputRudder().internal; },
     Source::keys, 1e30f, 1 - 0.05f * 0.5f}, // held at 1, then one key-filter step to neutral
    {"UserFlapsNegative", [](GAircraft& a) -> float& { return a.inputFlaps().output; },
     Source::user, -7, 0},
    {"UserGearsNotANumber", [](GAircraft& a) -> float& { return a.inputGears().output; },
     Source::user, nan, 1},
    {"KeyBrakesNotANumber", [](GAircraft& a) -> float& { return a.inputBrakes().output; },
     Source::keys, nan, 0},
    {"UserAfterburnerRequestHuge", [](GAircraft& a) -> float& { return a.throttleAfterburner().k; },
     Source::user, 50, 1},
};

class WrittenChannels : public InputChain,
                        public ::testing::WithParamInterface<WrittenChannelCase> {};

TEST_P(WrittenChannels, AreHeldToTheirRangeInTheNextStep) {
    const WrittenChannelCase& c = GetParam();
    float& value = c.value(*aircraft);
    for (auto& channel : aircraft->inputChannels)
        channel.source = c.source;
    for (auto& factor : aircraft->throttleFactors)
        factor.source = c.source;
    value = c.written;
    step();
    EXPECT_NEAR(value, c.held, 1e-6f);
    step(10);
    EXPECT_TRUE(std::isfinite(value));
}

INSTANTIATE_TEST_SUITE_P(Ranges, WrittenChannels, ::testing::ValuesIn(writtenChannelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputChain, StickTrimShiftsTheNeutralAndStaysWithinItsBounds) {
    aircraft->inputElevator().source = Source::none;
    press(Key::LeftShift);
    aircraft->sPressed = true;
    step(4);
    EXPECT_NEAR(aircraft->inputElevator().trim, 0.2f, 1e-5f);
    EXPECT_NEAR(aircraft->inputElevator().output, 0.7f, 1e-5f);
    step(20);
    EXPECT_EQ(aircraft->inputElevator().trim, 0.5f);
    aircraft->sPressed = false;
    aircraft->wPressed = true;
    step(40);
    EXPECT_EQ(aircraft->inputElevator().trim, -0.5f);
}

TEST_F(InputChain, RudderTrimMovesOncePerKeyPress) {
    press(Key::LeftShift);
    press(Key::E);
    step(10);
    EXPECT_NEAR(aircraft->inputRudder().trim, 0.05f, 1e-6f);
    releaseKey(Key::E);
    step();
    press(Key::E);
    step(3);
    EXPECT_NEAR(aircraft->inputRudder().trim, 0.1f, 1e-6f);
}

TEST_F(InputChain, TrimNeedsTheTrimKey) {
    aircraft->dPressed = true;
    step(5);
    EXPECT_EQ(aircraft->inputAilerons().trim, 0);
}

TEST_F(InputChain, StickGainCannotLeaveItsBoundsByTheKeys) {
    // The gain changes once per press, so each round needs a step with the key down and another
    // with it up. Thirty rounds are enough to run into the bound in either direction.
    for (int i = 0; i < 30; ++i) {
        press(Key::KeypadMinus);
        step();
        releaseKey(Key::KeypadMinus);
        step();
    }
    EXPECT_NEAR(aircraft->inputSensivity, 0.05f, 1e-6f);
    for (int i = 0; i < 30; ++i) {
        press(Key::KeypadPlus);
        step();
        releaseKey(Key::KeypadPlus);
        step();
    }
    EXPECT_EQ(aircraft->inputSensivity, 1);
}

TEST_F(InputChain, HoldingTheGearKeyFlipsTheGearOnceEachEndOfTravel) {
    press(Key::G);
    step();
    EXPECT_FALSE(aircraft->inputGears().internal_enabled); // up
    int stepsToTop = 1;
    while (aircraft->inputGears().internal >= 0.1f && stepsToTop < 1000) {
        EXPECT_FALSE(aircraft->inputGears().internal_enabled);
        step();
        ++stepsToTop;
    }
    // 0.99^n falls below 0.1 after about 230 steps of the key filter.
    EXPECT_NEAR(stepsToTop, 230, 2);
    step();
    EXPECT_TRUE(aircraft->inputGears().internal_enabled); // and down again, key still held
    EXPECT_NEAR(aircraft->inputGears().output, aircraft->inputGears().internal, 1e-6f);
}

TEST_F(InputChain, TogglesStayPutWithoutTheKey) {
    step(50);
    EXPECT_EQ(aircraft->inputGears().output, 1);
    EXPECT_EQ(aircraft->inputFlaps().output, 0);
    // Trails start enabled and run out to on.
    EXPECT_GT(aircraft->inputTrails().output, 0.9f);
}

TEST_F(InputChain, BrakesFollowTheHeldKey) {
    press(Key::B);
    step(100);
    EXPECT_GT(aircraft->inputBrakes().output, 0.99f);
    releaseKey(Key::B);
    step(100);
    EXPECT_LT(aircraft->inputBrakes().output, 0.01f);
}

TEST_F(InputChain, DiscreteChannelsWithoutASourceRestGearDownAndTheOthersOff) {
    aircraft->inputGears().source = Source::none;
    aircraft->inputGears().output = 0.2f;
    aircraft->inputBrakes().source = Source::none;
    aircraft->inputBrakes().output = 0.6f;
    step();
    EXPECT_EQ(aircraft->inputGears().output, 1);
    EXPECT_EQ(aircraft->inputBrakes().output, 0);
}

// One press spends one boost and starts a timer of 5 seconds, which then runs by itself after the
// key is released. The multiplier climbs toward 3 while the timer runs and comes back once it is
// spent.
TEST_F(InputChain, NitroBoostsDecaysAndSpendsItsCount) {
    press(Key::Tab);
    step();
    EXPECT_EQ(aircraft->inputThrottleNitroCount, 4);
    EXPECT_EQ(aircraft->kThrottle_ntr_time, 5);
    releaseKey(Key::Tab);
    step(50);
    EXPECT_GT(aircraft->kThrottle_ntr_multiplier, 2.9f); // boosting toward 3
    // 5 s of boost is 250 steps of 0.02 s; then the multiplier falls back to exactly 1.
    step(250);
    // The timer counts down in fixed steps, so it can end slightly below zero. Code that tests for
    // its end must not compare it with exactly 0.
    EXPECT_LE(aircraft->kThrottle_ntr_time, 0);
    step(100);
    // The exact comparison matters: the multiplier has to land on 1, where a plain filter would
    // only come close and leave a trace of boost in the throttle.
    EXPECT_EQ(aircraft->kThrottle_ntr_multiplier, 1);
    EXPECT_EQ(aircraft->inputThrottleNitroCount, 4);
}

// An empty count blocks the press before it can start the timer, so neither the time nor the
// multiplier leaves its rest value.
TEST_F(InputChain, NitroWithNoBoostsLeftDoesNothing) {
    aircraft->inputThrottleNitroCount = 0;
    press(Key::Tab);
    step(20);
    EXPECT_EQ(aircraft->kThrottle_ntr_time, 0);
    EXPECT_EQ(aircraft->kThrottle_ntr_multiplier, 1);
}

struct FactorCase {
    const char* name;
    Source source;
    bool keyHeld;
    float axis;
    float expected;
};

// The axis is raised from -1..1 to 0..1 when it is the only source, so a centred axis already
// gives 0.5 and an inverted 0.5 gives 0.25. A mixed source adds or subtracts half the axis
// instead, so it rests at 0: a key and a full axis make 1.5, clamped to 1, and the inverted mix
// makes -0.5, clamped to 0.
const FactorCase factorCases[] = {
    {.name = "none gives nothing",
     .source = Source::none,
     .keyHeld = true,
     .axis = 1,
     .expected = 0},
    {.name = "keys give one while held",
     .source = Source::keys,
     .keyHeld = true,
     .axis = 0,
     .expected = 1},
    {.name = "input axis gives the raised axis",
     .source = Source::input_axis,
     .keyHeld = false,
     .axis = 0,
     .expected = 0.5f},
    {.name = "inverted axis gives the lowered axis",
     .source = Source::inv_input_axis,
     .keyHeld = false,
     .axis = 0.5f,
     .expected = 0.25f},
    {.name = "mix adds half the axis to the key",
     .source = Source::mix,
     .keyHeld = false,
     .axis = 0.5f,
     .expected = 0.25f},
    {.name = "mix is clamped to one",
     .source = Source::mix,
     .keyHeld = true,
     .axis = 1,
     .expected = 1},
    {.name = "inverted mix below zero is clamped",
     .source = Source::inv_mix,
     .keyHeld = false,
     .axis = 1,
     .expected = 0},
};

class AfterburnerFactor : public InputChain, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(AfterburnerFactor, ComesFromItsSource) {
    const FactorCase& c = GetParam();
    aircraft->throttleAfterburner().source = c.source;
    aircraft->throttleAfterburner().sourceInputAxis = "Vertical";
    if (c.keyHeld)
        press(Key::Space);
    axis("Vertical", c.axis);
    step();
    EXPECT_NEAR(aircraft->throttleAfterburner().k, c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Sources, AfterburnerFactor, ::testing::ValuesIn(factorCases),
                         [](const auto& info) { return test::caseName(info.param.name); });

} // namespace
} // namespace vyr
