// Runs the real vyrcity executable as the bug-report and CI runs do (headless, and once in a
// window) and reads what it leaves behind: the exit code, its output, the state dump, a screenshot.

#include "platform/render/Texture.h"
#include "support/ChildProcess.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace vyr {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
namespace fs = std::filesystem;

using Outcome = test::ChildExit;
using test::readFile;

class HeadlessRunTest : public ::testing::Test {
protected:
    // Every run gets a profile in the scratch folder, and HOME, XDG_DATA_HOME and VYR_PROFILE
    // point there too, so nothing can reach the player's own profile. `env`: extra variables for
    // this run.
    Outcome run(const std::vector<std::string>& args, const std::string& profile = "profile.db",
                const test::ChildEnv& env = {}) {
        const std::string home = dir.file("home");
        test::ChildProcess game{.args = {VYR_BINARY, "--profile", dir.file(profile)},
                                .workDir = dir.path(),
                                .env = env};
        game.args.insert(game.args.end(), args.begin(), args.end());
        game.env.insert(game.env.end(), {{"HOME", home},
                                         {"XDG_DATA_HOME", home + "/data"},
                                         {"VYR_PROFILE", dir.file("env-profile.db")}});
        return test::runChild(game);
    }

    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the path is returned and a run can read it.
    std::string writeScript(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    }

    // A missing file reads as empty text, which is not JSON either, so it is reported here too.
    // EXPECT is used because ASSERT cannot return from a function with a result; the caller then
    // gets a discarded value.
    json readDump(const std::string& name) {
        json doc = json::parse(readFile(dir.file(name)), nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON";
        return doc;
    }

    // Keeps the order of the dump, so comparing the result with a whole vector also checks the
    // order and that no other object is present.
    static std::vector<std::string> pathsOf(const json& dump) {
        std::vector<std::string> paths;
        for (const json& o : dump["objects"])
            paths.push_back(o["path"].get<std::string>());
        return paths;
    }

    test::ScratchDir dir;
};

// Three seconds at the default step of 1/60 s make 180 frames. The start scene hands over after
// its delay of 1 s, so the menu is long reached by then.
TEST_F(HeadlessRunTest, ThreeSecondsFromTheStartSceneEndInTheMainMenuAfter180Frames) {
    const Outcome r = run({"--headless", "--seconds", "3", "--dump", "x.json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr(R"(reached scene "MainMenu" after 180 frames)"));
    const json dump = readDump("x.json");
    EXPECT_EQ(dump["scene"], "MainMenu");
    EXPECT_EQ(dump["frame"], 180);
    EXPECT_NEAR(dump["time"].get<double>(), 3.0, 1e-9);
    EXPECT_THAT(pathsOf(dump), IsSupersetOf({"Menu", "Demo Backdrop/Main Camera"}));
}

// Half a second is 30 frames, short of the loader's 1 s delay. The components are compared as a
// whole object, so an added component or field on Boot breaks this test.
TEST_F(HeadlessRunTest, BeforeTheHandOffTheDumpShowsTheStartSceneAndItsLoader) {
    const Outcome r = run({"--headless", "--seconds", "0.5", "--dump", "x.json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const json dump = readDump("x.json");
    EXPECT_EQ(dump["scene"], "Start");
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_EQ(pathsOf(dump), std::vector<std::string>{"Boot"});
    EXPECT_EQ(dump["objects"][0]["components"],
              json::parse(R"({"LoadSceneAfterDelay": {"delay": 1.0, "scene": "MainMenu"}})"));
}

struct LengthCase {
    const char* name;
    std::vector<std::string> args;
    int frames;
    const char* scene;
};

// gtest finds this overload through the type's namespace and uses it in its messages. Without it
// the struct would be printed as raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

// Frame counts are length divided by step: 3 / 0.1 = 30 and 2 / 0.005 = 400. With no limit, 600
// frames of 1/60 s are 10 s. Ten default frames last about 0.17 s, too short to leave Start, and
// the alias row expects the dump to give the scene's real name.
const LengthCase lengthCases[] = {
    {.name = "AFrameCount", .args = {"--frames", "10"}, .frames = 10, .scene = "Start"},
    {.name = "SecondsOfLongerFrames",
     .args = {"--seconds", "3", "--frame-time", "0.1"},
     .frames = 30,
     .scene = "MainMenu"},
    {.name = "SecondsOfShorterFrames",
     .args = {"--seconds", "2", "--frame-time", "0.005"},
     .frames = 400,
     .scene = "MainMenu"},
    {.name = "NoLimitStopsAfterTenSeconds", .args = {}, .frames = 600, .scene = "MainMenu"},
    {.name = "AStartSceneByName",
     .args = {"--frames", "5", "--scene", "Blank"},
     .frames = 5,
     .scene = "Blank"},
    {.name = "AStartSceneByAlias",
     .args = {"--frames", "5", "--scene", "MainMenuVorn"},
     .frames = 5,
     .scene = "MainMenu"},
};

class HeadlessRunLength : public HeadlessRunTest,
                          public ::testing::WithParamInterface<LengthCase> {};

TEST_P(HeadlessRunLength, EndsAfterTheFramesAskedForInTheSceneReached) {
    std::vector<std::string> args{"--headless", "--dump", "x.json"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Outcome r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const json dump = readDump("x.json");
    EXPECT_EQ(dump["frame"], GetParam().frames);
    EXPECT_EQ(dump["scene"], GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(HeadlessRun, HeadlessRunLength, ::testing::ValuesIn(lengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Slows the clock, taps a key, switches scene, moves an object and saves to the profile.
const char* const busyScript = R"([
  {"at": 0.25, "console": "timescale 0.5"},
  {"at": 0.5, "keyTap": "Space"},
  {"at": 0.5, "console": "load Blank"},
  {"at": 1.0, "keyDown": "W"},
  {"at": 1.5, "console": "teleport Origin 1 2 3"},
  {"at": 1.75, "keyUp": "W"},
  {"at": 2.0, "console": "pref set vyr_cash int 250"}
])";

TEST_F(HeadlessRunTest, AScriptDrivesTheRunThroughConsoleLinesAndInputs) {
    // The teleport step works on Origin, which belongs to Blank, so it has to come after the load
    // step in the script.
    const std::string script = writeScript("run.json", busyScript);
    const Outcome r = run({"--headless", "--seconds", "3", "--script", script, "--dump", "x.json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const json dump = readDump("x.json");
    EXPECT_EQ(dump["scene"], "Blank");
    EXPECT_EQ(pathsOf(dump), std::vector<std::string>{"Origin"});
    EXPECT_EQ(dump["objects"][0]["position"], json::parse("[1.0, 2.0, 3.0]"));
    // Game time ran at half speed from the frame starting at 0.25 s.
    EXPECT_NEAR(dump["time"].get<double>(), 0.25 + 2.75 * 0.5, 1e-6);
    // Real time ignores the time scale, and the script follows it: game time ends at 0.25 + 1.375
    // = 1.625 s, yet the step at 2.0 has run, as the saved preference below shows. The scale of
    // 0.5 also outlasts the scene switch.
    EXPECT_NEAR(dump["realtime"].get<double>(), 3.0, 1e-9);
    EXPECT_EQ(dump["profile"], json::parse(R"({"vyr_cash": {"type": "int", "value": 250}})"));
}

// Each run has its own profile, because the script saves a preference and the second run would
// otherwise start with it already there.
TEST_F(HeadlessRunTest, TwoRunsWithTheSameSeedAndScriptWriteByteIdenticalDumps) {
    const std::string script = writeScript("run.json", busyScript);
    const std::vector<std::string> common{"--headless", "--seed",   "7",   "--seconds",
                                          "3",          "--script", script};
    std::vector<std::string> first = common, second = common;
    first.insert(first.end(), {"--dump", "first.json"});
    second.insert(second.end(), {"--dump", "second.json"});
    ASSERT_EQ(run(first, "first.db").code, 0);
    ASSERT_EQ(run(second, "second.db").code, 0);
    const std::string a = readFile(dir.file("first.json"));
    // Two missing dumps would both read as empty and compare equal, so the first must have
    // content.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, readFile(dir.file("second.json")));
}

// The second run has no script, so the 250 in its dump can come only from the profile the first
// run wrote. The last two checks show that the command line wins over VYR_PROFILE and that nothing
// is created under HOME.
TEST_F(HeadlessRunTest, TheProfileNamedOnTheCommandLineKeepsWhatTheRunSaved) {
    const std::string script =
        writeScript("run.json", R"([{"at": 0, "console": "pref set vyr_cash int 250"}])");
    ASSERT_EQ(run({"--headless", "--frames", "2", "--script", script}).code, 0);
    const Outcome r = run({"--headless", "--frames", "2", "--dump", "x.json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readDump("x.json")["profile"],
              json::parse(R"({"vyr_cash": {"type": "int", "value": 250}})"));
    EXPECT_FALSE(fs::exists(dir.file("env-profile.db")));
    EXPECT_FALSE(fs::exists(dir.file("home")));
}

// The bad line is a warning in the dump, not a failed run. Blank loads at 0.2 s, before Boot's 1 s
// delay is over, so the hand-off to the menu does not replace it.
TEST_F(HeadlessRunTest, AFailingConsoleLineIsWarnedAboutAndTheRunGoesOn) {
    const std::string script = writeScript("run.json", R"([
      {"at": 0.1, "console": "fly Boot"},
      {"at": 0.2, "console": "load Blank"}
    ])");
    const Outcome r = run({"--headless", "--seconds", "1", "--script", script, "--dump", "x.json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const json dump = readDump("x.json");
    EXPECT_EQ(dump["scene"], "Blank");
    EXPECT_THAT(dump["warnings"].get<std::vector<std::string>>(),
                ::testing::Contains(HasSubstr(R"(unknown command "fly")")));
}

// The missing profile file shows that the arguments are checked before the profile is opened, so a
// mistyped command leaves nothing behind.
TEST_F(HeadlessRunTest, ABadValueExitsWithCodeTwoBeforeTheRunStarts) {
    const Outcome r = run({"--headless", "--seconds", "-1", "--dump", "x.json"});
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr(R"(--seconds: must be a number above 0, got "-1")"));
    EXPECT_FALSE(fs::exists(dir.file("x.json")));
    EXPECT_FALSE(fs::exists(dir.file("profile.db")));
}

TEST_F(HeadlessRunTest, AnUnknownStartSceneExitsWithCodeTwoNamingIt) {
    const Outcome r =
        run({"--headless", "--seconds", "1", "--scene", "Nowhere", "--dump", "x.json"});
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr(R"(--scene: no scene "Nowhere" in the build list)"));
    EXPECT_FALSE(fs::exists(dir.file("x.json")));
}

// The folder is there but takes no new files, even for root: the run fails at its end.
TEST_F(HeadlessRunTest, ADumpThatCannotBeWrittenFailsTheRun) {
    // Exit code 1 stands for a run that started and then failed, as opposed to 2 for arguments or
    // scripts that are refused beforehand.
    const Outcome r = run({"--headless", "--frames", "1", "--dump", "/proc/vyr-dump.json"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("cannot write the state dump to /proc/vyr-dump.json"));
}

struct BadScriptCase {
    const char* name;
    const char* text;
    const char* names; // after "<file>"
};

void PrintTo(const BadScriptCase& c, std::ostream* os) {
    *os << c.name;
}

const BadScriptCase badScriptCases[] = {
    {.name = "NotJson", .text = "[{\"at\": 1,", .names = ":1:11: syntax error while parsing"},
    {.name = "AStepWithoutATime",
     .text = R"([{"at": 0, "keyDown": "W"}, {"keyUp": "W"}])",
     .names = R"(: step 1: expected an object with "at")"},
    {.name = "AnUnknownKey",
     .text = R"([{"at": 0, "keyDown": "Q1"}])",
     .names = R"(: step 0: keyDown: unknown key name "Q1")"},
};

class HeadlessRunBadScript : public HeadlessRunTest,
                             public ::testing::WithParamInterface<BadScriptCase> {};

TEST_P(HeadlessRunBadScript, ExitsWithCodeTwoNamingTheFileAndTheStep) {
    const std::string script = writeScript("bad.json", GetParam().text);
    const Outcome r = run({"--headless", "--seconds", "1", "--script", script, "--dump", "x.json"});
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr(script + GetParam().names));
    EXPECT_FALSE(fs::exists(dir.file("x.json")));
}

INSTANTIATE_TEST_SUITE_P(HeadlessRun, HeadlessRunBadScript, ::testing::ValuesIn(badScriptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A script that never ends (a device) would be read until the machine runs out of memory.
TEST_F(HeadlessRunTest, AScriptThatIsNoRegularFileIsRefusedAtOnce) {
    const Outcome r = run({"--headless", "--seconds", "1", "--script", "/dev/zero"});
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr("/dev/zero: not a regular file"));
}

// A copy of the shipped assets with one file broken: the run ends at once with a non-zero code
// and one line naming the file, never a crash (a sanitizer or abort gives another code).
struct BrokenAssetCase {
    const char* name;
    const char* file;  // under the copied assets
    const char* text;  // what it is replaced with; empty: a FIFO takes its place
    const char* scene; // the scene the run starts in
    const char* says;  // the line on stderr holds "<file>" then this
};

void PrintTo(const BrokenAssetCase& c, std::ostream* os) {
    *os << c.name;
}

const BrokenAssetCase brokenAssetCases[] = {
    {.name = "CityLayoutNumberTooLarge",
     .file = "city/vyr_city.json",
     .text = "{\"name\": \"Vyr\",\n \"island\": {\"size\": 1e999}}",
     .scene = "Gameplay",
     .says = ":2:"},
    {.name = "CityLayoutMistake",
     .file = "city/vyr_city.json",
     .text = R"({"island": {"size": -5}})",
     .scene = "Gameplay",
     .says = ": /island/size: expected a number above 0"},
    {.name = "InputNumberTooLarge",
     .file = "input.json",
     .text = R"({"axes": [{"name": "Jump", "sensitivity": 1e999}]})",
     .scene = "Blank",
     .says = ":1:"},
    {.name = "SceneReplacedByAFifo",
     .file = "scenes/Blank.json",
     .text = "",
     .scene = "Blank",
     .says = ": not a regular file"},
};

class HeadlessRunBrokenAsset : public HeadlessRunTest,
                               public ::testing::WithParamInterface<BrokenAssetCase> {};

TEST_P(HeadlessRunBrokenAsset, EndsWithOneLineNamingTheFile) {
    const BrokenAssetCase& c = GetParam();
    const fs::path assets = dir.path() / "assets";
    fs::copy(VYR_TEST_ASSETS, assets, fs::copy_options::recursive);
    const fs::path broken = assets / c.file;
    fs::remove(broken);
    if (*c.text)
        std::ofstream(broken) << c.text;
    else
        ASSERT_EQ(mkfifo(broken.c_str(), 0600), 0);
    const Outcome r =
        run({"--headless", "--assets", assets.string(), "--scene", c.scene, "--seconds", "1"});
    EXPECT_EQ(r.code, 1) << r.err;
    // Objects woken beside a broken city may log their information lines; the problem is one.
    std::vector<std::string> problems;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[info]", 0) != 0)
            problems.push_back(line);
    ASSERT_EQ(problems.size(), 1u) << r.err;
    EXPECT_THAT(problems[0], HasSubstr(broken.string() + c.says));
}

INSTANTIATE_TEST_SUITE_P(HeadlessRun, HeadlessRunBrokenAsset, ::testing::ValuesIn(brokenAssetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same executable with a window: under the test command's virtual display (Mesa drawing in
// software) the backdrop scene is drawn and saved, sky above and ground below.
TEST_F(HeadlessRunTest, AWindowedRunSavesAScreenshotOfTheDrawnScene) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display: the windowed run is skipped (the test command runs it under "
                        "xvfb-run)";
    // The system's OpenGL driver is unloaded at exit, so what it keeps cannot be told from a leak
    // of ours; leaks are checked by every other run. Memory errors are still caught.
    const Outcome r = run({"--scene", "RenderDemo", "--frames", "3", "--screenshot", "shot.png"},
                          "profile.db", {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    if (r.out.find("running the headless demo instead") != std::string::npos)
        GTEST_SKIP() << "the display gives no OpenGL 3.3 context: " << r.out;
    std::string error;
    const auto shot = Texture::loadPng(dir.file("shot.png"), error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width(), 1280);
    ASSERT_EQ(shot->height(), 720);
    // Rows count from the bottom. Sky: blue over red; ground: green over blue.
    const Color sky = shot->getPixel(640, 700);
    const Color ground = shot->getPixel(100, 20);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_GT(ground.g, ground.b + 0.1f)
        << "ground " << ground.r << " " << ground.g << " " << ground.b;
}

} // namespace
} // namespace vyr
