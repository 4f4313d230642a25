#include "platform/app/LaunchOptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vyr {
namespace {

using ::testing::HasSubstr;

// What parseCommandLine returned and printed.
struct Parsed {
    // -1 tells the caller to go on with the run, 0 to end after help or version, and 2 to end
    // because of a bad command line.
    int code = 0;
    LaunchOptions options;
    std::string out;
    std::string err;
};

// Imitates what main receives. For {"--help"} the count passed is 2, the program name and the
// option, while argv holds 3 entries because of the closing null.
Parsed parse(const std::vector<std::string>& args) {
    // A real argv begins with the program's name, and the test cases leave it out. The strings
    // live here for the whole call, since argv merely points into them.
    std::vector<std::string> words{"vyrcity"};
    // All words must be in place before the pointers are taken: a vector that grows moves its
    // strings, and pointers into them would dangle.
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // C ends argv with a null pointer that the count does not include, so the count passed comes
    // from words and not from argv.
    argv.push_back(nullptr);
    Parsed p;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Both streams are being captured by now, so nothing the parser prints reaches the test's own
    // output.
    p.code = parseCommandLine(int(words.size()), argv.data(), p.options);
    // Fetching the text also ends the capture. Both have to be fetched before the function
    // returns, because GoogleTest allows one capture per stream at a time and the next parse
    // starts new ones.
    p.err = ::testing::internal::GetCapturedStderr();
    p.out = ::testing::internal::GetCapturedStdout();
    return p;
}

// Every field, so a value that lands in the wrong option shows.
void expectSameOptions(const LaunchOptions& got, const LaunchOptions& want) {
    // A field missing from this list can take a wrong value without a test noticing, so a new
    // option needs a line here. EXPECT goes on after a mismatch, which shows both fields when a
    // value lands in the wrong one.
    EXPECT_EQ(got.headless, want.headless);
    EXPECT_EQ(got.seed, want.seed);
    EXPECT_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.frames, want.frames);
    EXPECT_EQ(got.scene, want.scene);
    EXPECT_EQ(got.script, want.script);
    EXPECT_EQ(got.dump, want.dump);
    EXPECT_EQ(got.profile, want.profile);
    EXPECT_EQ(got.screenshot, want.screenshot);
    EXPECT_EQ(got.record, want.record);
    EXPECT_EQ(got.logLevel, want.logLevel);
    EXPECT_EQ(got.assets, want.assets);
    // Compared with a tolerance of a few units in the last place, where the other numbers must
    // match exactly.
    EXPECT_DOUBLE_EQ(got.frameTime, want.frameTime);
    EXPECT_EQ(got.screenshotFrame, want.screenshotFrame);
    EXPECT_EQ(got.maxFps, want.maxFps);
    EXPECT_EQ(got.vsync, want.vsync);
    EXPECT_EQ(got.renderScale, want.renderScale);
    EXPECT_EQ(got.ads, want.ads);
    EXPECT_EQ(got.adsVideo, want.adsVideo);
    EXPECT_EQ(got.adsOutcome, want.adsOutcome);
    EXPECT_EQ(got.adsOverlays, want.adsOverlays);
}

// Any file that exists will do for --script: the command line only checks that it is there.
#define EXISTING_FILE VYR_TEST_ASSETS "/build.json"

// The expect function states just the fields that differ from the defaults. It is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct AcceptedCase {
    const char* name;
    std::vector<std::string> args;
    void (*expect)(LaunchOptions&); // applied to the defaults
};

// GoogleTest calls this to show the parameter of a failed case; without it the struct would appear
// as raw bytes. It is found through the argument's type and so has to stay in the same namespace
// as the struct.
void PrintTo(const AcceptedCase& c, std::ostream* os) {
    *os << c.name;
}

// The largest seed, 18446744073709551615, is 2^64 - 1, so a seed must not pass through a signed or
// floating-point type on its way. "unlimited" is stored as a cap of 0, and "1e2" as 100. The two
// frame times are the ends of the accepted range, 0.001 and 1, and both ends belong to it.
const AcceptedCase acceptedCases[] = {
    {.name = "NothingGivesTheDefaults", .args = {}, .expect = [](LaunchOptions&) {}},
    {.name = "AHeadlessRunWithSeedAndSeconds",
     .args = {"--headless", "--seed", "42", "--seconds", "2.5"},
     .expect =
         [](LaunchOptions& o) {
             o.headless = true;
             o.seed = 42;
             o.seconds = 2.5;
         }},
    {.name = "AFrameCount",
     .args = {"--headless", "--frames", "10"},
     .expect =
         [](LaunchOptions& o) {
             o.headless = true;
             o.frames = 10;
         }},
    {.name = "AFractionOfASecond",
     .args = {"--seconds", "0.25"},
     .expect = [](LaunchOptions& o) { o.seconds = 0.25; }},
    {.name = "TheLargestSeed",
     .args = {"--seed", "18446744073709551615"},
     .expect = [](LaunchOptions& o) { o.seed = 18446744073709551615ull; }},
    {.name = "SeedZero", .args = {"--seed", "0"}, .expect = [](LaunchOptions& o) { o.seed = 0; }},
    {.name = "TheOutputsAndTheStartScene",
     .args = {"--scene", "gameplay", "--dump", "out.json", "--screenshot", "last.png", "--profile",
              ":memory:"},
     .expect =
         [](LaunchOptions& o) {
             // The output names have no folder part and are accepted as they stand. ":memory:" is
             // kept word for word as the profile.
             o.scene = "gameplay";
             o.dump = "out.json";
             o.screenshot = "last.png";
             o.profile = ":memory:";
         }},
    {.name = "AnExistingScriptAndAssetFolder",
     .args = {"--script", EXISTING_FILE, "--assets", VYR_TEST_ASSETS},
     .expect =
         [](LaunchOptions& o) {
             // Unlike the output files, a script and an asset folder must exist already when the
             // command line is read, which is why real paths are used here.
             o.script = EXISTING_FILE;
             o.assets = VYR_TEST_ASSETS;
         }},
    {.name = "ALogLevel",
     .args = {"--log-level", "warning"},
     .expect = [](LaunchOptions& o) { o.logLevel = "warning"; }},
    {.name = "TheShortestFrameTime",
     .args = {"--frame-time", "0.001"},
     .expect = [](LaunchOptions& o) { o.frameTime = 0.001; }},
    {.name = "TheLongestFrameTime",
     .args = {"--frame-time", "1"},
     .expect = [](LaunchOptions& o) { o.frameTime = 1; }},
    {.name = "ARecordingInAWindow",
     .args = {"--record", "run.json"},
     .expect = [](LaunchOptions& o) { o.record = "run.json"; }},
    {.name = "TheWindowsDrawingOptions",
     .args = {"--screenshot", "s.png", "--screenshot-frame", "5", "--max-fps", "30", "--no-vsync",
              "--render-scale", "0.5"},
     .expect =
         [](LaunchOptions& o) {
             o.screenshot = "s.png";
             o.screenshotFrame = 5;
             o.maxFps = 30;
             // --no-vsync takes no value: its presence alone turns the field off, and the next
             // word is read as a new option.
             o.vsync = false;
             o.renderScale = 0.5f;
         }},
    {.name = "AnUnlimitedFrameRate",
     .args = {"--max-fps", "unlimited"},
     .expect = [](LaunchOptions& o) { o.maxFps = 0; }},
    {.name = "AFrameRateCapWrittenWithAnExponent",
     .args = {"--max-fps", "1e2"},
     .expect = [](LaunchOptions& o) { o.maxFps = 100; }},
    {.name = "TheAdsServicesBehaviour",
     .args = {"--ads", "on", "--ads-video", "unavailable", "--ads-outcome", "skipped",
              "--ads-overlays", "off"},
     .expect =
         [](LaunchOptions& o) {
             // The words on, off and unavailable become booleans, while the outcome stays a
             // string.
             o.ads = true;
             o.adsVideo = false;
             o.adsOutcome = "skipped";
             o.adsOverlays = false;
         }},
    {.name = "OptionsWrittenWithAnEqualsSign",
     .args = {"--seconds=3", "--scene=MainMenu"},
     .expect =
         [](LaunchOptions& o) {
             // An equals sign joins option and value in one word. --seconds=3 must give the same
             // result as the two words --seconds 3.
             o.seconds = 3;
             o.scene = "MainMenu";
         }},
    // A leading zero is a decimal number to a player, not octal.
    {.name = "FramesWithALeadingZeroReadAsDecimal",
     .args = {"--frames", "010"},
     .expect = [](LaunchOptions& o) { o.frames = 10; }},
};

class CommandLineAccepts : public ::testing::TestWithParam<AcceptedCase> {};

// An accepted command line is silent on both streams, so a stray warning fails the case as well.
// If the code is wrong, the parser's own message is added to the failure.
TEST_P(CommandLineAccepts, GoesOnWithTheParsedOptionsAndPrintsNothing) {
    const Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.code, -1) << p.err;
    // Starts from the same defaults the parser was given. A changed default therefore needs no
    // change in the table, and options that were not named must come back untouched.
    LaunchOptions want;
    GetParam().expect(want);
    expectSameOptions(p.options, want);
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out, "");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineAccepts, ::testing::ValuesIn(acceptedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text has to occur somewhere in the error output. Entries holding just an option's name leave
// the wording of the message free.
struct RejectedCase {
    const char* name;
    std::vector<std::string> args;
    const char* names; // the message must name the option and say what is wrong
};

// Shows the case by its name in failure messages, as for the accepted cases.
void PrintTo(const RejectedCase& c, std::ostream* os) {
    *os << c.name;
}

const RejectedCase rejectedCases[] = {
    {.name = "NegativeSeconds",
     .args = {"--seconds", "-1"},
     .names = R"(--seconds: must be a number above 0, got "-1")"},
    {.name = "ZeroSeconds",
     .args = {"--seconds", "0"},
     .names = R"(--seconds: must be a number above 0, got "0")"},
    {.name = "AWordForSeconds",
     .args = {"--seconds", "three"},
     .names = R"(--seconds: must be a number above 0, got "three")"},
    {.name = "SecondsWithTrailingWords",
     .args = {"--seconds", "3s"},
     .names = R"(--seconds: must be a number above 0, got "3s")"},
    // A headless run for ever would hang whoever started it.
    {.name = "InfiniteSeconds", .args = {"--headless", "--seconds", "inf"}, .names = "--seconds"},
    {.name = "ZeroFrames",
     .args = {"--frames", "0"},
     .names = R"(--frames: must be a number above 0, got "0")"},
    {.name = "NegativeFrames", .args = {"--frames", "-5"}, .names = R"(--frames: must be a)"},
    {.name = "AFractionOfAFrame", .args = {"--frames", "1.5"}, .names = "--frames"},
    {.name = "AWordForTheSeed", .args = {"--seed", "lucky"}, .names = "--seed"},
    // The seed is unsigned; -1 must not quietly become the largest seed.
    {.name = "ANegativeSeed", .args = {"--seed", "-1"}, .names = "--seed"},
    {.name = "AnUnknownOption", .args = {"--fly"}, .names = "--fly"},
    {.name = "AMissingScriptFile",
     .args = {"--script", "/nonexistent-vyr-folder/run.json"},
     .names = "--script: File does not exist: /nonexistent-vyr-folder/run.json"},
    {.name = "AFolderForTheScript", .args = {"--script", VYR_TEST_ASSETS}, .names = "--script"},
    {.name = "AMissingAssetFolder",
     .args = {"--assets", "/nonexistent-vyr-folder"},
     .names = "--assets: Directory does not exist: /nonexistent-vyr-folder"},
    {.name = "AnUnknownLogLevel",
     .args = {"--log-level", "loud"},
     .names = "--log-level: loud not in {debug,info,warning,error,off}"},
    {.name = "ALogLevelInCapitals", .args = {"--log-level", "INFO"}, .names = "--log-level"},
    {.name = "AFrameTimeTooLong", .args = {"--frame-time", "2"}, .names = "--frame-time"},
    {.name = "AFrameTimeTooShort", .args = {"--frame-time", "0.0005"}, .names = "--frame-time"},
    {.name = "AZeroFrameTime", .args = {"--frame-time", "0"}, .names = "--frame-time"},
    {.name = "AWordForTheFrameTime", .args = {"--frame-time", "fast"}, .names = "--frame-time"},
    {.name = "SecondsAndFramesTogether",
     .args = {"--seconds", "1", "--frames", "3"},
     .names = "--seconds and --frames cannot be used together"},
    {.name = "ARecordingOfAHeadlessRun",
     .args = {"--headless", "--record", "run.json"},
     .names = "--record records a window run"},
    {.name = "AnOptionWithoutItsValue", .args = {"--scene"}, .names = "--scene"},
    // Would otherwise fall back to the player's own profile and write it.
    {.name = "AnEmptyProfile",
     .args = {"--profile", ""},
     .names = "--profile: the file name is empty"},
    // Outputs are written at the end of the run: a wrong place must not cost the whole run.
    {.name = "ADumpIntoAMissingFolder",
     .args = {"--dump", "/nonexistent-vyr-folder/out.json"},
     .names = R"(--dump: no folder "/nonexistent-vyr-folder" to write )"},
    {.name = "AScreenshotIntoAMissingFolder",
     .args = {"--screenshot", "/nonexistent-vyr-folder/last.png"},
     .names = "--screenshot: no folder"},
    {.name = "ARecordingIntoAMissingFolder",
     .args = {"--record", "/nonexistent-vyr-folder/run.json"},
     .names = "--record: no folder"},
    {.name = "AFolderForTheDump",
     .args = {"--dump", VYR_TEST_ASSETS},
     .names = "--dump: expected a file name"},
};

class CommandLineRejects : public ::testing::TestWithParam<RejectedCase> {};

// Code 2 sets a refused command line apart from help and version, which end with 0. The message is
// expected on the error stream; what is left in the options does not matter here.
TEST_P(CommandLineRejects, ExitsWithCodeTwoAndAMessageNamingTheOption) {
    const Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.code, 2);
    EXPECT_THAT(p.err, HasSubstr(GetParam().names));
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineRejects, ::testing::ValuesIn(rejectedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Help was asked for, so it goes to standard output and the error stream stays empty.
TEST(CommandLine, HelpListsTheOptionsAndEndsWithCodeZero) {
    const Parsed p = parse({"--help"});
    EXPECT_EQ(p.code, 0);
    // A selection of the options, not the full set: one added to the parser is not checked here
    // until it is listed.
    for (const char* option :
         {"--headless", "--seed", "--seconds", "--frames", "--scene", "--script", "--dump",
          "--profile", "--log-level", "--assets", "--frame-time"})
        EXPECT_THAT(p.out, HasSubstr(option));
    EXPECT_EQ(p.err, "");
}

// The text is matched as a part of the output, so "Vyr City 0.1.2" would pass too, while a move to
// 0.2 means changing this line.
TEST(CommandLine, VersionPrintsTheGameVersionAndEndsWithCodeZero) {
    const Parsed p = parse({"--version"});
    EXPECT_EQ(p.code, 0);
    EXPECT_THAT(p.out, HasSubstr("Vyr City 0.1"));
}

} // namespace
} // namespace vyr
