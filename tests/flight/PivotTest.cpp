#include "flight/GPivot.h"
#include "flight/MotionTestSupport.h"
#include "platform/engine/math/Quaternion.h"
#include "support/Near.h"

namespace vyr::test {
namespace {

using Source = PivotParams::TAxisSource;

// Describes one source feeding the first channel. The name becomes part of the test's name, so it
// must be unique and free of spaces.
struct ChannelCase {
    const char* name;
    Source source;
    const char* sourceName = "none";
    float min = 0;
    float max = 0;
    float k = 1;
    // Limits this wide leave the angles in this table alone unless a row narrows them.
    float limitMin = -1e9f;
    float limitMax = 1e9f;
    // A plain function pointer, so the lambdas in the table cannot capture. It stays null for rows
    // that need no input.
    void (*prepare)(GAircraft&) = nullptr; // sets the value the source reads
    float expected;                        // degrees
};

const ChannelCase channelCases[] = {
    {.name = "ElevatorStickDownGivesTheMinimumAngle",
     .source = Source::elevator,
     .min = -20,
     .max = 20,
     .prepare = [](GAircraft& a) { a.inputElevator().output = 0; },
     .expected = -20},
    {.name = "ElevatorStickAtNeutralGivesTheMiddle",
     .source = Source::elevator,
     .min = -20,
     .max = 20,
     .prepare = [](GAircraft& a) { a.inputElevator().output = 0.5f; },
     .expected = 0},
    {.name = "ElevatorStickUpGivesTheMaximumAngle",
     .source = Source::elevator,
     .min = -20,
     .max = 20,
     .prepare = [](GAircraft& a) { a.inputElevator().output = 1; },
     .expected = 20},
    {.name = "LimitMinClampsTheElevatorStickDown",
     .source = Source::elevator,
     .min = -20,
     .max = 20,
     .limitMin = -10,
     .prepare = [](GAircraft& a) { a.inputElevator().output = 0; },
     .expected = -10},
    {.name = "LimitMaxClampsTheRudder",
     .source = Source::rudder,
     .min = -30,
     .max = 30,
     .limitMax = 15,
     .prepare = [](GAircraft& a) { a.inputRudder().output = 1; },
     .expected = 15},
    {.name = "TurnsPerUnitScalesTheControlSweep",
     .source = Source::throttle,
     .min = 10,
     .max = 50,
     .k = 0.5f,
     .prepare = [](GAircraft& a) { a.inputThrottle().output = 1; },
     .expected = 30},
    {.name = "GearsFlapsAndBrakesReadTheirOwnChannels",
     .source = Source::flapsdown,
     .min = 0,
     .max = 40,
     .prepare =
         [](GAircraft& a) {
             a.inputGears().output = 1;
             a.inputFlaps().output = 0.25f;
             a.inputBrakes().output = 1;
         },
     .expected = 10},
    {.name = "DummyHoldsItsMinimumAngle",
     .source = Source::dummy,
     .min = 7,
     .max = 90,
     .prepare = [](GAircraft& a) { a.inputElevator().output = 1; },
     .expected = 7},
    {.name = "NoneSitsAtZero", .source = Source::none, .min = 5, .max = 9, .expected = 0},
    {.name = "NoneSitsAtTheClampBoundWhenZeroIsOutsideTheRange",
     .source = Source::none,
     .limitMin = 5,
     .expected = 5},
    {.name = "AnAltimeterNeedleTurnsOnceForAThousandUnits",
     .source = Source::altimeter,
     .min = 0,
     .k = 0.001f,
     .prepare = [](GAircraft& a) { a.gaugesAltimeter_output = 1000; },
     .expected = 360},
    {.name = "AGaugeNeedleTurnsFromItsMinimumValue",
     .source = Source::velocity,
     .min = 20,
     .k = 0.01f,
     .prepare = [](GAircraft& a) { a.gaugesAirspeed_output = 45; },
     .expected = 90},
    {.name = "EngineReadsTheShaftInputAsAnAngle",
     .source = Source::engine,
     .min = 3,
     .max = 4,
     .k = 9,
     .prepare = [](GAircraft& a) { a.gaugesShaft_output = 123; },
     .expected = 123},
    {.name = "ANamedValueWithARangeSweepsLikeAControl",
     .source = Source::any,
     .sourceName = "flap",
     .min = 0,
     .max = 40,
     .prepare = [](GAircraft&) { setAnyPivot("flap", 0.25f); },
     .expected = 10},
    {.name = "ANamedValueWithoutARangeCountsTurns",
     .source = Source::any,
     .sourceName = "engine",
     .min = 0,
     .max = 0,
     .prepare = [](GAircraft&) { setAnyPivot("engine", 0.5f); },
     .expected = 180},
    {.name = "ANameNobodyPublishedReadsAsZero",
     .source = Source::any,
     .sourceName = "leftflap",
     .min = 10,
     .max = 30,
     .expected = 10},
};

// Adds only the parameter interface, because MotionTest already derives from the framework's test
// class and TestWithParam would bring in a second copy.
class PivotChannel : public MotionTest, public testing::WithParamInterface<ChannelCase> {};

TEST_P(PivotChannel, GivesTheAngleOfItsSource) {
    const ChannelCase& c = GetParam();
    GAircraft& a = aircraft();
    if (c.prepare)
        c.prepare(a);
    GameObject& part = world.createObject("Part", &a.transform());
    PivotParams p;
    p.id = "pivot";
    p.channels[0].source = c.source;
    p.channels[0].sourceName = c.sourceName;
    p.channels[0].angleWhenMin = c.min;
    p.channels[0].angleWhenMax = c.max;
    p.channels[0].turnsPerUnit = c.k;
    p.limitMin = c.limitMin;
    p.limitMax = c.limitMax;
    a.ProcessPivot(p, part);
    EXPECT_NEAR(getAnyPivot("pivot"), c.expected, 1e-3f);
    EXPECT_NEAR(p.localEulerAngles.x, c.expected, 1e-3f) << "turned about its right axis";
}

INSTANTIATE_TEST_SUITE_P(Sources, PivotChannel, testing::ValuesIn(channelCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PivotTest : public MotionTest {};

TEST_F(PivotTest, TheThreeChannelsAddUpBeforeTheClamp) {
    GAircraft& a = aircraft();
    a.inputElevator().output = 1;
    a.inputAilerons().output = 0;
    GameObject& part = world.createObject("Elevon", &a.transform());
    PivotParams p;
    p.id = "elevon";
    p.channels[0].source = Source::elevator;
    p.channels[0].angleWhenMin = -20;
    p.channels[0].angleWhenMax = 20;
    p.channels[1].source = Source::ailerons;
    p.channels[1].angleWhenMin = -15;
    p.channels[1].angleWhenMax = 15;
    p.channels[2].source = Source::dummy;
    p.channels[2].angleWhenMin = 2;
    a.ProcessPivot(p, part);
    EXPECT_NEAR(getAnyPivot("elevon"), 20 - 15 + 2, 1e-4f);
    p.limitMax = 5;
    a.ProcessPivot(p, part);
    EXPECT_NEAR(getAnyPivot("elevon"), 5, 1e-4f) << "the sum is clamped, not each channel";
}

// The three offsets differ from each other, so a swapped axis or offset shows up in the expected
// angles.
struct AxisCase {
    const char* name;
    TAxisOrientation axis;
    Vector3 expected; // local Euler angles for angle 30 and offsets right 1, up 2, forward 3
};

const AxisCase axisCases[] = {
    {.name = "RightTurnsAboutX", .axis = TAxisOrientation::right, .expected = {31, 2, 3}},
    {.name = "UpTurnsAboutY", .axis = TAxisOrientation::up, .expected = {1, 32, 3}},
    {.name = "ForwardTurnsAboutZ", .axis = TAxisOrientation::forward, .expected = {1, 2, 33}},
};

class PivotAxis : public MotionTest, public testing::WithParamInterface<AxisCase> {};

TEST_P(PivotAxis, AddsTheAngleToItsAxisOffsetAndTurnsTheObject) {
    const AxisCase& c = GetParam();
    GAircraft& a = aircraft();
    GameObject& part = world.createObject("Part", &a.transform());
    PivotParams p;
    p.rotationPivotAxis = c.axis;
    p.rotationAroundRightOffset = 1;
    p.rotationAroundUpOffset = 2;
    p.rotationAroundForwardOffset = 3;
    p.channels[0].source = Source::dummy;
    p.channels[0].angleWhenMin = 30;
    a.ProcessPivot(p, part);
    EXPECT_TRUE(near(p.localEulerAngles, c.expected, 1e-4f));
    EXPECT_TRUE(sameRotation(part.transform().localRotation(), Quaternion::euler(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Axes, PivotAxis, testing::ValuesIn(axisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A propeller hub that follows a drive's published shaft angle turns once per shaft turn.
TEST_F(PivotTest, AHubFollowsTheShaftAngleItReadsByName) {
    GAircraft& a = aircraft();
    GameObject& hub = world.createObject("Hub", &a.transform());
    PivotParams p;
    p.rotationPivotAxis = TAxisOrientation::forward;
    p.channels[0].source = Source::any;
    p.channels[0].sourceName = "engine";
    p.channels[0].angleWhenMin = 0;
    p.channels[0].angleWhenMax = 360;
    for (float shaft : {0.0f, 0.25f, 1.0f}) {
        setAnyPivot("engine", shaft);
        a.ProcessPivot(p, hub);
        EXPECT_NEAR(p.localEulerAngles.z, shaft * 360, 1e-3f);
    }
}

// Components go before records and each list goes in order, so a pivot that reads an earlier
// one sees this step's angle and one that reads a later one sees the previous step's.
TEST_F(PivotTest, APivotSeesEarlierPivotsOfThisStepAndLaterOnesOfTheLastStep) {
    GAircraft& a = aircraft();
    GameObject& leverObject = world.createObject("Lever", &a.transform());
    auto* lever = leverObject.addComponent<GPivot>();
    lever->id = "lever";
    lever->channels[0].source = Source::elevator;
    lever->channels[0].angleWhenMin = 0;
    lever->channels[0].angleWhenMax = 10;
    a.surfacepivots[0] = lever;
    a.surfacepivots_count = 1;

    auto follower = [&](int slot, const char* id, const char* reads) -> PivotParams& {
        GAircraft::LabeledSurfacePivotDesc& r = a.labeled_surfacepivots[size_t(slot)];
        r.gameObject = &world.createObject(id, &a.transform());
        r.id = id;
        r.channels[0].source = Source::any;
        r.channels[0].sourceName = reads;
        r.channels[0].angleWhenMin = 0;
        r.channels[0].angleWhenMax = 1;
        return r;
    };
    follower(0, "early", "lever");
    follower(1, "reader", "late");
    PivotParams& late = follower(2, "late", "lever");
    late.channels[0].angleWhenMax = 2;
    a.labeled_surfacepivots_count = 3;

    a.inputElevator().output = 1;
    a.ProcessPivots();
    EXPECT_NEAR(getAnyPivot("lever"), 10, 1e-4f);
    EXPECT_NEAR(getAnyPivot("early"), 10, 1e-4f) << "the component came first";
    EXPECT_NEAR(getAnyPivot("late"), 20, 1e-4f);
    EXPECT_NEAR(getAnyPivot("reader"), 0, 1e-4f) << "late had not published yet";
    a.ProcessPivots();
    EXPECT_NEAR(getAnyPivot("reader"), 20, 1e-4f) << "last step's angle of late";
    EXPECT_TRUE(sameRotation(leverObject.transform().localRotation(), Quaternion::euler(10, 0, 0)));
}

TEST_F(PivotTest, PivotsWithoutAnIdShareTheEmptyName) {
    GAircraft& a = aircraft();
    GameObject& part = world.createObject("Part", &a.transform());
    PivotParams first;
    first.channels[0].source = Source::dummy;
    first.channels[0].angleWhenMin = 4;
    PivotParams second = first;
    second.channels[0].angleWhenMin = 9;
    a.ProcessPivot(first, part);
    a.ProcessPivot(second, part);
    EXPECT_FLOAT_EQ(getAnyPivot(""), 9) << "the last one to run";
}

} // namespace
} // namespace vyr::test
