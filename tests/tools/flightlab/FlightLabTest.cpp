// The flight lab and, through it, the two aircraft templates: the trainer takes off within its
// runway and climbs, and glides with its engine off; the helicopter lifts off under collective and
// falls back once its rotor loses power. Also the lab's command line and its trace file.
#include "tools/flightlab/FlightLab.h"
#include "flight/GAircraft.h"
#include "game/GameTypes.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vyr {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Row {
    float time, x, y, z, vx, vy, vz, airspeed, altitude, vario, heading, pitch, roll, yaw, throttle,
        stall, rpm;
    int crashed;
};

std::vector<Row> parseTrace(const std::string& text) {
    std::vector<Row> rows;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        Row r{};
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        fields >> r.time >> r.x >> r.y >> r.z >> r.vx >> r.vy >> r.vz >> r.airspeed >> r.altitude >>
            r.vario >> r.heading >> r.pitch >> r.roll >> r.yaw >> r.throttle >> r.stall >> r.rpm >>
            r.crashed;
        rows.push_back(r);
    }
    return rows;
}

class FlightLabFlight : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGameTypes(); }

    FlightLabOptions options(const std::string& aircraft, double seconds) {
        FlightLabOptions o;
        o.aircraft = aircraft;
        o.seconds = seconds;
        o.assets = VYR_TEST_ASSETS;
        return o;
    }
    // Runs the lab in steps until the given time (seconds on the virtual clock).
    static void runUntil(FlightLab& lab, double seconds) {
        while (!lab.finished() && lab.world().time().unscaledTimeAsDouble() < seconds)
            lab.frame();
    }
    test::ScratchDir dir;
};

TEST_F(FlightLabFlight, TheTrainerAtFullThrottleLeavesTheRunwayAndClimbs) {
    FlightLabOptions o = options("trainer", 45);
    o.held = {{"throttle", 1}, {"elevator", 0.5f}};
    FlightLab lab(o);
    std::string error;
    ASSERT_EQ(lab.setUp(error), 0) << error;
    runUntil(lab, 45);
    const std::vector<Row> rows = parseTrace(lab.trace());
    ASSERT_GT(rows.size(), 2000u);
    const float groundY = rows[150].y; // settled on its wheels after the drop steps
    auto airborne =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.y > groundY + 3; });
    ASSERT_NE(airborne, rows.end()) << "never left the ground";
    EXPECT_LT(airborne->z, FlightLab::runwayLength);
    EXPECT_LT(std::abs(airborne->x), FlightLab::runwayWidth / 2);
    const Row& last = rows.back();
    EXPECT_GT(last.y, groundY + 50);
    EXPECT_GT(last.vario, 1);
    EXPECT_EQ(last.crashed, 0);
    EXPECT_GT(last.rpm, 3000);
}

TEST_F(FlightLabFlight, TheTrainerWithItsEngineOffGlidesDown) {
    FlightLabOptions o = options("trainer", 75);
    o.held = {{"throttle", 1}, {"elevator", 0.5f}};
    // The engine is cut by a console line of the script, 45 s into the flight.
    o.script = dir.write("cut.json", R"([{"at": 45, "console":
        "set Trainer GAircraft.inputThrottle_output 0"}])")
                   .string();
    FlightLab lab(o);
    std::string error;
    ASSERT_EQ(lab.setUp(error), 0) << error;
    runUntil(lab, 75);
    const std::vector<Row> rows = parseTrace(lab.trace());
    auto at = [&](float t) {
        return *std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.time >= t; });
    };
    const Row cut = at(50); // a few seconds after the cut, the propeller has slowed
    const Row later = at(74);
    EXPECT_EQ(later.throttle, 0);
    EXPECT_LT(later.rpm, cut.rpm);
    EXPECT_LT(later.y, cut.y - 5); // loses height
    // ...but glides: it covers more ground than it loses height.
    const float flown = std::hypot(later.x - cut.x, later.z - cut.z);
    EXPECT_GT(flown, cut.y - later.y);
    EXPECT_GT(later.airspeed, 10);
}

TEST_F(FlightLabFlight, TheTrainerTurnsOnTheKeysAndLandsOnItsWheels) {
    FlightLabOptions o = options("trainer", 115);
    o.held = {{"throttle", 1}, {"elevator", 0.5f}};
    // A tap of the right-roll key in the climb, then a throttle low enough to come down.
    o.script = dir.write("circuit.json", R"([{"at": 30, "keyDown": "D"}, {"at": 30.4, "keyUp": "D"},
        {"at": 45, "console": "set Trainer GAircraft.inputThrottle_output 0.7"}])")
                   .string();
    FlightLab lab(o);
    std::string error;
    ASSERT_EQ(lab.setUp(error), 0) << error;
    runUntil(lab, 115);
    const std::vector<Row> rows = parseTrace(lab.trace());
    const float groundY = rows[150].y;
    auto at = [&](float t) {
        return *std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.time >= t; });
    };
    EXPECT_GT(at(29).y, groundY + 50);
    EXPECT_GT(at(60).heading - at(29).heading, 5); // turned right
    const Row last = rows.back();
    EXPECT_LT(last.y, groundY + 0.3f); // down again, standing on its wheels
    EXPECT_GT(last.y, groundY - 0.2f);
    EXPECT_LT(std::abs(last.vy), 0.5f);
    EXPECT_LT(std::abs(last.roll), 5);
    EXPECT_EQ(last.crashed, 0);
}

TEST_F(FlightLabFlight, TheHelicopterLiftsOffUnderCollectiveAndFallsBackUnpowered) {
    FlightLabOptions o = options("helicopter", 45);
    o.held = {{"throttle", 0.3f}};
    FlightLab lab(o);
    std::string error;
    ASSERT_EQ(lab.setUp(error), 0) << error;
    runUntil(lab, 3);
    GAircraft& heli = *lab.aircraft();
    ASSERT_EQ(heli.labeled_surfacedrives_count, 1);
    EXPECT_EQ(heli.labeled_surfacedrives[0].type, TDriveType::rotor_basic);
    const float groundY = heli.transform().position().y;
    runUntil(lab, 12);
    const float lifted = heli.transform().position().y;
    EXPECT_GT(lifted, groundY + 10);
    heli.labeled_surfacedrives[0].powered = false;
    runUntil(lab, 45);
    const std::vector<Row> rows = parseTrace(lab.trace());
    EXPECT_LT(rows.back().y, groundY + 1);
    EXPECT_LT(heli.labeled_surfacedrives[0].poweredFactor, 0.05f);
}

TEST_F(FlightLabFlight, TheRunWritesOneTraceRowPerPhysicsStepAndTheAssemblyLog) {
    FlightLabOptions o = options("trainer", 2);
    o.csv = dir.file("trace.csv");
    testing::internal::CaptureStdout();
    const int code = FlightLab(o).run();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(code, 0);
    EXPECT_THAT(out, HasSubstr("GAircraft: looking for the airplane parts..."));
    EXPECT_THAT(out, HasSubstr("GAircraft: found 6 surfaces, 4 pivots and 1 drives."));
    std::ifstream in(o.csv);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_THAT(text, StartsWith("time,x,y,z,vx,vy,vz,airspeed,altitude,vario,heading,pitch,roll,"
                                 "yaw,throttle,stall,rpm,crashed\n"));
    const std::vector<Row> rows = parseTrace(text);
    ASSERT_EQ(rows.size(), 100u); // 2 s of 0.02 s steps
    EXPECT_FLOAT_EQ(rows.front().time, 0.02f);
    EXPECT_FLOAT_EQ(rows.back().time, 2.0f);
}

TEST_F(FlightLabFlight, AnUnknownAircraftIsBadInput) {
    FlightLab lab(options("glider", 1));
    std::string error;
    EXPECT_EQ(lab.setUp(error), 2);
    EXPECT_THAT(error, HasSubstr("no aircraft \"glider\""));
    EXPECT_THAT(error, HasSubstr("trainer"));
}

// A broken aircraft file in a copy of the assets: setting up fails with one line naming the
// file, and no aircraft is left flying.
struct BrokenAircraftCase {
    const char* name;
    const char* from; // replaced in the shipped trainer file (empty: the whole file is `to`)
    const char* to;
    const char* says; // the error starts with the file, then this
};

const std::string deepAircraft = std::string(300, '[') + std::string(300, ']');

const BrokenAircraftCase brokenAircraftCases[] = {
    {.name = "a mass no double holds",
     .from = R"("mass": 650)",
     .to = R"("mass": 1e999)",
     .says = ":6:"},
    {.name = "a mass no float holds",
     .from = R"("mass": 650)",
     .to = R"("mass": 1e300)",
     .says = ": /components/0/mass: expected a number a float holds (within 3.4e38), got 1e+300"},
    {.name = "a position no float holds",
     .from = R"("position": [0, 0.7, 20])",
     .to = R"("position": [0, 1e39, 20])",
     .says = ": /position: expected [x, y, z] numbers"},
    {.name = "nesting past the limit",
     .from = "",
     .to = deepAircraft.c_str(),
     .says = ":1:257: nested deeper than 256 levels"},
};

class FlightLabBrokenAircraft : public FlightLabFlight,
                                public ::testing::WithParamInterface<BrokenAircraftCase> {};

TEST_P(FlightLabBrokenAircraft, FailsSettingUpWithOneLineNamingTheFile) {
    const BrokenAircraftCase& c = GetParam();
    const std::filesystem::path assets = dir.path() / "assets";
    std::filesystem::copy(VYR_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = assets / "aircraft" / "trainer.json";
    std::string text = c.to;
    if (*c.from) {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.from).size(), c.to);
    }
    std::ofstream(file) << text;
    FlightLabOptions o = options("trainer", 1);
    o.assets = assets.string();
    FlightLab lab(o);
    std::string error;
    EXPECT_EQ(lab.setUp(error), 2);
    EXPECT_THAT(error, ::testing::StartsWith(file.string() + c.says));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(lab.aircraft(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, FlightLabBrokenAircraft, ::testing::ValuesIn(brokenAircraftCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(FlightLabFlight, ALawIsPutOnTheAircraft) {
    FlightLabOptions o = options("trainer", 1);
    o.law = TAircraftControllerType::airplane_autolevel;
    FlightLab lab(o);
    std::string error;
    ASSERT_EQ(lab.setUp(error), 0) << error;
    runUntil(lab, 1);
    auto* controller = lab.aircraft()->getComponent<GAircraftController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->type, TAircraftControllerType::airplane_autolevel);
    EXPECT_EQ(controller->aircraft.get(), lab.aircraft());
}

struct ArgsCase {
    const char* name;
    std::vector<std::string> args; // after "flight"
    int expected;                  // -1: go on
};

const ArgsCase argsCases[] = {
    {.name = "a full command goes on",
     .args = {"--aircraft", "trainer", "--seconds", "5", "--set", "throttle=1", "--law",
              "airplane_goto", "--seed", "3", "--csv", "out.csv"},
     .expected = -1},
    {.name = "the aircraft is required", .args = {"--csv", "out.csv"}, .expected = 2},
    {.name = "the trace file is required", .args = {"--aircraft", "trainer"}, .expected = 2},
    {.name = "an unknown channel is refused",
     .args = {"--aircraft", "trainer", "--set", "nitro=1", "--csv", "out.csv"},
     .expected = 2},
    {.name = "a value that is no number is refused",
     .args = {"--aircraft", "trainer", "--set", "throttle=full", "--csv", "out.csv"},
     .expected = 2},
    {.name = "a value beyond what a float holds is refused",
     .args = {"--aircraft", "trainer", "--set", "throttle=1e39", "--csv", "out.csv"},
     .expected = 2},
    {.name = "an infinite value is refused",
     .args = {"--aircraft", "trainer", "--set", "elevator=-inf", "--csv", "out.csv"},
     .expected = 2},
    {.name = "a value that is not a number is refused",
     .args = {"--aircraft", "trainer", "--set", "flaps=nan", "--csv", "out.csv"},
     .expected = 2},
    {.name = "a set without a value is refused",
     .args = {"--aircraft", "trainer", "--set", "throttle", "--csv", "out.csv"},
     .expected = 2},
    {.name = "an unknown law is refused",
     .args = {"--aircraft", "trainer", "--law", "autopilot", "--csv", "out.csv"},
     .expected = 2},
    {.name = "zero seconds are refused",
     .args = {"--aircraft", "trainer", "--seconds", "0", "--csv", "out.csv"},
     .expected = 2},
    {.name = "a name that leaves the aircraft folder is refused",
     .args = {"--aircraft", "../templates/DemoBackdrop", "--csv", "out.csv"},
     .expected = 2},
    {.name = "a trace in a missing folder is refused",
     .args = {"--aircraft", "trainer", "--csv", "no/such/folder/out.csv"},
     .expected = 2},
    {.name = "an unknown option is refused",
     .args = {"--aircraft", "trainer", "--csv", "out.csv", "--wings", "2"},
     .expected = 2},
};

class FlightLabCommandLine : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(FlightLabCommandLine, AcceptsGoodCommandsAndRefusesBadOnesWithCodeTwo) {
    const ArgsCase& c = GetParam();
    std::vector<std::string> words = {"flight"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    FlightLabOptions out;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int code = parseFlightLabCommandLine(int(argv.size()), argv.data(), out);
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.expected) << err;
    if (c.expected == 2) {
        EXPECT_FALSE(err.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, FlightLabCommandLine, ::testing::ValuesIn(argsCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

// A finite value outside a channel's travel is held at its end, and the lab says so.
TEST(FlightLabOptionsParse, HeldValuesOutsideTheirTravelStopAtItsEnds) {
    const struct {
        const char* set;
        float held;
    } cases[] = {
        {"throttle=1000", 1}, {"rudder=-3", 0}, {"brakes=1.0000001", 1}, {"gears=0.25", 0.25f}};
    for (const auto& c : cases) {
        std::vector<std::string> words = {"flight", "--aircraft", "trainer", "--set",
                                          c.set,    "--csv",      "t.csv"};
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        FlightLabOptions out;
        testing::internal::CaptureStderr();
        ASSERT_EQ(parseFlightLabCommandLine(int(argv.size()), argv.data(), out), -1) << c.set;
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_EQ(out.held.size(), 1u);
        EXPECT_EQ(out.held[0].value, c.held) << c.set;
        EXPECT_EQ(err.find("is outside 0..1") != std::string::npos, c.held != 0.25f)
            << c.set << ": " << err;
    }
}

TEST(FlightLabOptionsParse, HeldChannelsAndTheLawAreRead) {
    std::vector<std::string> words = {
        "flight",     "--aircraft", "helicopter",           "--set", "gears=0", "--set",
        "rudder=0.7", "--law",      "helicopter_autolevel", "--csv", "t.csv"};
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    FlightLabOptions out;
    ASSERT_EQ(parseFlightLabCommandLine(int(argv.size()), argv.data(), out), -1);
    ASSERT_EQ(out.held.size(), 2u);
    EXPECT_EQ(out.held[1].channel, "rudder");
    EXPECT_FLOAT_EQ(out.held[1].value, 0.7f);
    EXPECT_EQ(out.law, TAircraftControllerType::helicopter_autolevel);
    EXPECT_EQ(out.seconds, 20);
}

} // namespace
} // namespace vyr
