#include "platform/app/Console.h"

#include "app/TestProbe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "support/ScratchDir.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vyr {
namespace {

using test::TestProbe;
using ::testing::HasSubstr;

// Copies the vector into a std::array so that EXPECT_EQ can compare with == and print the three
// numbers on a mismatch. The comparison is exact, so expected coordinates should be values a float
// holds exactly, such as 2.5 or -3.
std::array<float, 3> xyz(Vector3 v) {
    return {v.x, v.y, v.z};
}

// A small street: the player with a probe component, and a door (its name has a space) with a
// handle offset from it, so paths, quoting and world positions all show.
class ConsoleTest : public ::testing::Test {
protected:
    // The load checks use EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow. A failed load therefore marks the test as failed, but the rest
    // of the setup still runs.
    ConsoleTest() {
        // The probe type is registered before addComponent("TestProbe") below asks for it by name.
        TestProbe::registerOnce();
        // The sink and the warning list belong to the log, not to this fixture, so they outlive a
        // test. The empty sink keeps expected warnings out of the test output, and clearing the
        // list stops ConsoleFailure from reading a warning left by an earlier test.
        log::setSink([](log::Level, std::string_view) {});
        log::clearWarnings();
        // Hands the world a pointer to the fixture's own preferences, so a test can read through
        // prefs what a pref command wrote through the world.
        world.services().set<Prefs>(&prefs);
        std::string error;
        const std::filesystem::path assets = VYR_TEST_ASSETS;
        EXPECT_TRUE(world.settings().load((assets / "project.json").string(), error)) << error;
        EXPECT_TRUE(world.scenes().loadBuildList(assets / "build.json", error)) << error;
        world.scenes().setAssetRoot(assets);

        player = &world.createObject("Player");
        probe = static_cast<TestProbe*>(player->addComponent("TestProbe"));
        door = &world.createObject("Garage Door");
        // The handle sits at local (0, 1, 0) under a door at (4, 5, 6), so its world position is
        // (4, 6, 6). The two differ, which lets a test tell world coordinates from local ones.
        door->transform().setPosition({4, 5, 6});
        handle = &world.createObject("Handle", &door->transform());
        handle->transform().setLocalPosition({0, 1, 0});
        // Starts as a non-null reference to another object than the field cases use, so both
        // clearing it and pointing it at the handle are visible changes.
        probe->target = player;
    }
    // Takes the silent sink away again, since it would otherwise stay in place for tests outside
    // this fixture.
    ~ConsoleTest() override { log::setSink({}); }

    // Declaration order matters here: members are destroyed in reverse, so the console goes before
    // the world it was built on, and the world goes before the preferences it points to.
    MemoryPrefs prefs;
    World world;
    Console console{world};
    // Borrowed pointers to what the world created; the fixture frees none of them. Once a scene
    // load has removed the objects, as in the load test, they must not be followed.
    GameObject* player = nullptr;
    TestProbe* probe = nullptr;
    GameObject* door = nullptr;
    GameObject* handle = nullptr;
};

TEST_F(ConsoleTest, TeleportMovesAnObjectToCoordinates) {
    ASSERT_TRUE(console.execute("teleport Player 1 2.5 -3")) << console.lastOutput();
    EXPECT_EQ(xyz(player->transform().position()), (std::array<float, 3>{1, 2.5f, -3}));
}

// The expected (4, 6, 6) is the door's (4, 5, 6) plus the handle's offset (0, 1, 0). Copying the
// handle's local position would give (0, 1, 0) and fail.
TEST_F(ConsoleTest, TeleportMovesAnObjectOntoAnotherObjectsWorldPosition) {
    ASSERT_TRUE(console.execute(R"(teleport Player "Garage Door/Handle")")) << console.lastOutput();
    EXPECT_EQ(xyz(player->transform().position()), (std::array<float, 3>{4, 6, 6}));
}

// The coordinates are world coordinates even for a child. Writing 0 0 0 as the local position
// would leave the handle at (4, 5, 6), on top of its parent. The second check shows that the
// parent is not dragged along.
TEST_F(ConsoleTest, TeleportFindsAChildByItsQuotedPath) {
    ASSERT_TRUE(console.execute(R"(teleport "Garage Door/Handle" 0 0 0)")) << console.lastOutput();
    EXPECT_EQ(xyz(handle->transform().position()), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(xyz(door->transform().position()), (std::array<float, 3>{4, 5, 6}));
}

// One row per argument kind. The name becomes part of the test's name, so gtest needs it to be
// unique and free of spaces; the check is a plain function pointer, so its lambda cannot capture
// anything.
struct CallCase {
    const char* name;
    const char* line;
    bool (*applied)(const TestProbe&);
};

// The integer results count from the 9 that the test stores first: Add -4 gives 5 and Reset gives
// 0. The float row rests on the speed a fresh TestProbe starts with, so changing that default also
// changes the expected 0.75.
const CallCase callCases[] = {
    {.name = "WithoutArgument",
     .line = "call Player TestProbe.Reset",
     .applied = [](const TestProbe& p) { return p.count == 0; }},
    {.name = "WithAnInteger",
     .line = "call Player TestProbe.Add -4",
     .applied = [](const TestProbe& p) { return p.count == 5; }},
    {.name = "WithAFloat",
     .line = "call Player TestProbe.Scale 0.5",
     .applied = [](const TestProbe& p) { return p.speed == 0.75f; }},
    {.name = "WithABool",
     .line = "call Player TestProbe.Arm true",
     .applied = [](const TestProbe& p) { return p.armed; }},
    {.name = "WithQuotedText",
     .line = R"(call Player TestProbe.Rename "Big Al")",
     .applied = [](const TestProbe& p) { return p.label == "Big Al"; }},
};

class ConsoleCall : public ConsoleTest, public ::testing::WithParamInterface<CallCase> {};

// A fresh probe already has count 0, so without the 9 a Reset that did nothing would pass. The
// call counter catches an operation that runs twice, or one that is skipped while its expected
// state happens to hold.
TEST_P(ConsoleCall, RunsTheOperationOnceWithTheParsedArgument) {
    probe->count = 9;
    ASSERT_TRUE(console.execute(GetParam().line)) << console.lastOutput();
    EXPECT_EQ(probe->calls, 1);
    EXPECT_TRUE(GetParam().applied(*probe));
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleCall, ::testing::ValuesIn(callCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The value is pasted into the command as written, so any quotes it needs for spaces are part of
// the string. The shown text is compared whole, not as a substring.
struct FieldCase {
    const char* name;
    const char* field;
    const char* value;
    const char* shown; // what get prints afterwards
    bool (*stored)(const TestProbe&);
};

// The field's type decides how a word is read: 42 sent to a string field is stored as text and
// comes back as "42" with its quotes. Output is in JSON form, so the vector input [1,2.5,-3]
// returns as [1.0,2.5,-3.0], and a reference prints as a quoted path or null.
const FieldCase fieldCases[] = {
    {.name = "Int",
     .field = "count",
     .value = "7",
     .shown = "7",
     .stored = [](const TestProbe& p) { return p.count == 7; }},
    {.name = "Float",
     .field = "speed",
     .value = "0.25",
     .shown = "0.25",
     .stored = [](const TestProbe& p) { return p.speed == 0.25f; }},
    {.name = "Vector",
     .field = "offset",
     .value = "[1,2.5,-3]",
     .shown = "[1.0,2.5,-3.0]",
     .stored =
         [](const TestProbe& p) {
             return xyz(p.offset) == std::array<float, 3>{1, 2.5f, -3};
         }},
    {.name = "StringWord",
     .field = "label",
     .value = "hello",
     .shown = R"("hello")",
     .stored = [](const TestProbe& p) { return p.label == "hello"; }},
    {.name = "StringQuotedWithSpaces",
     .field = "label",
     .value = R"("two words")",
     .shown = R"("two words")",
     .stored = [](const TestProbe& p) { return p.label == "two words"; }},
    {.name = "StringThatLooksLikeANumber",
     .field = "label",
     .value = "42",
     .shown = R"("42")",
     .stored = [](const TestProbe& p) { return p.label == "42"; }},
    {.name = "ReferenceByPath",
     .field = "target",
     .value = R"("Garage Door/Handle")",
     .shown = R"("Garage Door/Handle")",
     .stored = [](const TestProbe& p) { return p.target && p.target->name() == "Handle"; }},
    {.name = "ReferenceCleared",
     .field = "target",
     .value = "null",
     .shown = "null",
     .stored = [](const TestProbe& p) { return !p.target; }},
};

class ConsoleField : public ConsoleTest, public ::testing::WithParamInterface<FieldCase> {};

// The stored value is checked on the probe before get runs, so a set and a get that are wrong in
// matching ways cannot cancel out.
TEST_P(ConsoleField, SetStoresTheValueAndGetPrintsItBack) {
    const FieldCase& c = GetParam();
    ASSERT_TRUE(console.execute(fmt::format("set Player TestProbe.{} {}", c.field, c.value)))
        << console.lastOutput();
    EXPECT_TRUE(c.stored(*probe));
    ASSERT_TRUE(console.execute(fmt::format("get Player TestProbe.{}", c.field)))
        << console.lastOutput();
    EXPECT_EQ(console.lastOutput(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleField, ::testing::ValuesIn(fieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter is written straight to the probe, and the answer must still be 5, so reading a field
// does not count as a call on the component.
TEST_F(ConsoleTest, GetReadsRuntimeStateFields) {
    probe->calls = 5;
    ASSERT_TRUE(console.execute("get Player TestProbe.calls")) << console.lastOutput();
    EXPECT_EQ(console.lastOutput(), "5");
}

// Unlike the field cases, set holds a whole command line here, while the get line is the same for
// every row and stands in the test.
struct PrefCase {
    const char* name;
    const char* set;
    const char* shown;
    bool (*stored)(const Prefs&);
};

// The numeric getters are given 99 as the fallback, which differs from the expected -3 and 0.5, so
// a key that was not stored fails the check instead of passing by its default.
const PrefCase prefCases[] = {
    {.name = "Int",
     .set = "pref set vyr_cash int -3",
     .shown = "vyr_cash = int -3",
     .stored = [](const Prefs& p) { return p.getInt("vyr_cash", 99) == -3; }},
    {.name = "Float",
     .set = "pref set vyr_cash float 0.5",
     .shown = "vyr_cash = float 0.5",
     .stored = [](const Prefs& p) { return p.getFloat("vyr_cash", 99) == 0.5f; }},
    {.name = "String",
     .set = R"(pref set vyr_cash string "Big Al")",
     .shown = R"(vyr_cash = string "Big Al")",
     .stored = [](const Prefs& p) { return p.getString("vyr_cash") == "Big Al"; }},
};

class ConsolePref : public ConsoleTest, public ::testing::WithParamInterface<PrefCase> {};

TEST_P(ConsolePref, SetStoresTheTypedValueAndGetNamesTheType) {
    const PrefCase& c = GetParam();
    ASSERT_TRUE(console.execute(c.set)) << console.lastOutput();
    EXPECT_TRUE(c.stored(prefs));
    ASSERT_TRUE(console.execute("pref get vyr_cash")) << console.lastOutput();
    EXPECT_EQ(console.lastOutput(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Console, ConsolePref, ::testing::ValuesIn(prefCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Asking for a missing key is a successful command: execute() returns true and the absence is
// reported as ordinary output, not as a warning case.
TEST_F(ConsoleTest, PrefDeleteRemovesTheKeyAndGetThenReportsItAbsent) {
    prefs.setInt("vyr_cash", 10);
    ASSERT_TRUE(console.execute("pref delete vyr_cash")) << console.lastOutput();
    EXPECT_FALSE(prefs.hasKey("vyr_cash"));
    ASSERT_TRUE(console.execute("pref get vyr_cash")) << console.lastOutput();
    EXPECT_EQ(console.lastOutput(), "vyr_cash is absent");
}

// Replaces the service set by the fixture with null, so the command has to notice the missing
// preferences when it runs.
TEST_F(ConsoleTest, PrefFailsWhenTheWorldHasNoProfile) {
    world.services().set<Prefs>(nullptr);
    EXPECT_FALSE(console.execute("pref get vyr_cash"));
    EXPECT_THAT(console.lastOutput(), HasSubstr("no profile"));
}

// A frame of 0.1 s at scale 0.5 moves game time by 0.05 s, while the unscaled clock moves by the
// full 0.1 s.
TEST_F(ConsoleTest, TimescaleSetsTheScaleOfGameTime) {
    ASSERT_TRUE(console.execute("timescale 0.5")) << console.lastOutput();
    EXPECT_EQ(world.time().timeScale(), 0.5f);
    world.frame(0.1);
    EXPECT_DOUBLE_EQ(world.time().timeAsDouble(), 0.05);
    EXPECT_DOUBLE_EQ(world.time().unscaledTimeAsDouble(), 0.1);
}

// The command only asks for the switch: Player must still be found right after execute() returns,
// and the old objects go during the next frame. This lets a command run while the current scene's
// objects are in use.
TEST_F(ConsoleTest, LoadSwitchesSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(console.execute("load Blank")) << console.lastOutput();
    EXPECT_NE(world.find("Player"), nullptr);
    world.frame(1.0 / 60);
    EXPECT_EQ(world.scenes().activeSceneName(), "Blank");
    EXPECT_EQ(world.find("Player"), nullptr);
    EXPECT_NE(world.find("Origin"), nullptr);
}

// The path is quoted in the command because a scratch folder's path may hold spaces.
TEST_F(ConsoleTest, DumpWritesTheStateOfTheWorldToAFile) {
    test::ScratchDir dir;
    const std::string file = dir.file("state.json");
    probe->count = 12;
    ASSERT_TRUE(console.execute(fmt::format(R"(dump "{}")", file))) << console.lastOutput();
    std::ifstream in(file);
    // With exceptions turned off, bad JSON gives a discarded value. The document is const, where
    // operator[] on a missing key or index is undefined, so the asserts must come before the
    // lookups. Player is expected first in the list; it is the first object the fixture creates.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    ASSERT_TRUE(doc.contains("objects"));
    ASSERT_GE(doc["objects"].size(), 1u);
    EXPECT_EQ(doc["objects"][0]["path"], "Player");
    EXPECT_EQ(doc["objects"][0]["components"]["TestProbe"]["count"], 12);
}

struct FailureCase {
    const char* name;
    const char* line;
    const char* names; // the message must name the problem
};

const FailureCase failureCases[] = {
    {.name = "EmptyLine", .line = "   ", .names = "empty command"},
    {.name = "UnknownCommand", .line = "fly Player", .names = R"(unknown command "fly")"},
    {.name = "UnknownPath", .line = "teleport Nobody 1 2 3", .names = R"(no object at "Nobody")"},
    {.name = "UnknownTeleportTarget",
     .line = "teleport Player Nobody",
     .names = R"(no object at "Nobody")"},
    {.name = "TeleportWithAWordForANumber",
     .line = "teleport Player 1 two 3",
     .names = "expected three numbers"},
    {.name = "TeleportWithTwoNumbers", .line = "teleport Player 1 2", .names = "usage: teleport"},
    {.name = "UnknownPathOfCall",
     .line = "call Nobody TestProbe.Reset",
     .names = R"(no object at "Nobody")"},
    {.name = "UnquotedNameWithASpace",
     .line = "call Garage Door TestProbe.Reset",
     .names = R"(no object at "Garage")"},
    {.name = "UnquotedNameWithASpaceInTeleport",
     .line = "teleport Garage Door 1 2",
     .names = R"(no object at "Garage")"},
    {.name = "MissingComponent",
     .line = R"(call "Garage Door" TestProbe.Reset)",
     .names = R"("Garage Door" has no TestProbe)"},
    {.name = "UnknownOperation",
     .line = "call Player TestProbe.Fly",
     .names = R"(TestProbe has no operation "Fly")"},
    {.name = "OperationWithoutItsArgument",
     .line = "call Player TestProbe.Scale",
     .names = "TestProbe.Scale needs an argument"},
    {.name = "ArgumentToAnOperationTakingNone",
     .line = "call Player TestProbe.Reset 3",
     .names = "takes no argument"},
    {.name = "WordForAnIntegerArgument",
     .line = "call Player TestProbe.Add many",
     .names = "expected an integer"},
    {.name = "FractionForAnIntegerArgument",
     .line = "call Player TestProbe.Add 1.5",
     .names = "expected an integer"},
    {.name = "WordForAFloatArgument",
     .line = "call Player TestProbe.Scale fast",
     .names = "expected a number"},
    {.name = "WordForABoolArgument",
     .line = "call Player TestProbe.Arm maybe",
     .names = "expected true or false"},
    {.name = "MemberWithoutComponent",
     .line = "get Player count",
     .names = R"(expected <Component>.<name>, got "count")"},
    {.name = "UnknownField",
     .line = "set Player TestProbe.height 3",
     .names = R"(TestProbe has no field "height")"},
    {.name = "UnknownFieldOfGet",
     .line = "get Player TestProbe.height",
     .names = R"(TestProbe has no field "height")"},
    {.name = "WordForAnIntegerField",
     .line = "set Player TestProbe.count lots",
     .names = "TestProbe.count: expected a 32-bit integer"},
    {.name = "NumberForAVectorField",
     .line = "set Player TestProbe.offset 3",
     .names = "TestProbe.offset: expected [x, y, z]"},
    {.name = "ReferenceToAnUnknownPath",
     .line = "set Player TestProbe.target Nobody",
     .names = R"(no object at "Nobody")"},
    {.name = "UnterminatedQuote",
     .line = R"(teleport "Garage Door 1 2 3)",
     .names = "unterminated quote"},
    {.name = "PrefIntThatIsNotAnInteger",
     .line = "pref set vyr_cash int 1.5",
     .names = R"("1.5" is not a 32-bit integer)"},
    {.name = "PrefFloatThatIsNotANumber",
     .line = "pref set vyr_cash float fast",
     .names = R"("fast" is not a number)"},
    {.name = "PrefOfAnUnknownType",
     .line = "pref set vyr_cash bool true",
     .names = "the type must be int, float or string"},
    {.name = "UnknownPrefAction", .line = "pref wipe vyr_cash", .names = "usage: pref"},
    {.name = "NegativeTimescale", .line = "timescale -1", .names = "usage: timescale"},
    // Values no command can mean, non-finite ones first: none is taken, each has its one line.
    {.name = "TeleportToNotANumber",
     .line = "teleport Player nan nan nan",
     .names = "expected three numbers"},
    {.name = "TeleportToInfinity",
     .line = "teleport Player 0 inf 0",
     .names = "expected three numbers"},
    {.name = "TeleportBeyondFloat",
     .line = "teleport Player 1e39 0 0",
     .names = "expected three numbers"},
    {.name = "TeleportBeyondTheWorld",
     .line = "teleport Player 0 0 -2e5",
     .names = "is beyond the world's reach of 100000 m"},
    {.name = "InfiniteTimescale", .line = "timescale inf", .names = "usage: timescale"},
    {.name = "TimescaleNotANumber", .line = "timescale nan", .names = "usage: timescale"},
    {.name = "AbsurdTimescale",
     .line = "timescale 1e6",
     .names = "usage: timescale <number from 0 to 100>"},
    {.name = "FloatFieldSetToNotANumber",
     .line = "set Player TestProbe.speed nan",
     .names = "TestProbe.speed: expected a number"},
    {.name = "FloatFieldSetToInfinity",
     .line = "set Player TestProbe.speed -inf",
     .names = "TestProbe.speed: expected a number"},
    {.name = "FloatFieldSetBeyondFloat",
     .line = "set Player TestProbe.speed 1e39",
     .names = "TestProbe.speed: 1e39 holds a number beyond what a float can hold"},
    {.name = "VectorFieldSetBeyondFloat",
     .line = "set Player TestProbe.offset [0,1e39,0]",
     .names = "TestProbe.offset: [0,1e39,0] holds a number beyond"},
    {.name = "FloatArgumentNotANumber",
     .line = "call Player TestProbe.Scale nan",
     .names = R"(TestProbe.Scale: expected a number, got "nan")"},
    {.name = "FloatArgumentBeyondFloat",
     .line = "call Player TestProbe.Scale 1e39",
     .names = R"(expected a number, got "1e39")"},
    {.name = "PrefFloatInfinite",
     .line = "pref set vyr_cash float inf",
     .names = R"("inf" is not a number)"},
    {.name = "WordForTimescale", .line = "timescale fast", .names = "usage: timescale"},
    {.name = "UnknownScene",
     .line = "load Nowhere",
     .names = R"(no scene "Nowhere" in the build list)"},
    {.name = "DumpIntoAMissingFolder",
     .line = "dump /nonexistent-vyr-folder/state.json",
     .names = "cannot write the state dump to /nonexistent-vyr-folder/state.json"},
};

class ConsoleFailure : public ConsoleTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConsoleFailure, ReturnsFalseWithAWarningNamingTheProblemAndChangesNothing) {
    const FailureCase& c = GetParam();
    EXPECT_FALSE(console.execute(c.line));
    EXPECT_THAT(console.lastOutput(), HasSubstr(c.names));
    ASSERT_FALSE(log::warnings().empty());
    EXPECT_EQ(log::warnings().back(), "console: " + console.lastOutput());

    EXPECT_EQ(xyz(player->transform().position()), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(xyz(door->transform().position()), (std::array<float, 3>{4, 5, 6}));
    EXPECT_EQ(probe->calls, 0);
    EXPECT_EQ(probe->count, 0);
    EXPECT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(xyz(probe->offset), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    EXPECT_FALSE(prefs.hasKey("vyr_cash"));
    world.frame(1.0 / 60);
    EXPECT_EQ(world.find("Player"), player);
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleFailure, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TokenCase {
    const char* name;
    const char* line;
    std::vector<std::string> words;
};

// Runs of spaces produce no empty words, but a pair of quotes with nothing between them does: set
// "" x gives three words, the middle one empty. That is how an empty string can be passed as an
// argument.
const TokenCase tokenCases[] = {
    {.name = "PlainWords",
     .line = "teleport Player 1 2 3",
     .words = {"teleport", "Player", "1", "2", "3"}},
    {.name = "RunsOfSpaces", .line = "  get   Player  ", .words = {"get", "Player"}},
    {.name = "QuotedNameWithSpaces",
     .line = R"(teleport "Main Camera" "Garage Door/Handle")",
     .words = {"teleport", "Main Camera", "Garage Door/Handle"}},
    {.name = "EmptyQuotes", .line = R"(set "" x)", .words = {"set", "", "x"}},
    {.name = "Nothing", .line = "", .words = {}},
};

class ConsoleTokenize : public ::testing::TestWithParam<TokenCase> {};

// The output vector starts with a stale word, so tokenize has to replace its contents rather than
// append. The empty line shows this best, since its expected result is an empty vector.
TEST_P(ConsoleTokenize, SplitsOnSpacesKeepingQuotedWordsWhole) {
    std::vector<std::string> words{"left over"};
    std::string error;
    ASSERT_TRUE(Console::tokenize(GetParam().line, words, error)) << error;
    EXPECT_EQ(words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Console, ConsoleTokenize, ::testing::ValuesIn(tokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleTokenizeErrors, AnUnterminatedQuoteFails) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(Console::tokenize(R"(teleport "Main Camera 1 2 3)", words, error));
    EXPECT_EQ(error, "unterminated quote");
}

// A renderer's look is its material's once it has woken: a console `set` must reach the
// material drawn, and `get` must read it back, not a copy kept beside it.
TEST_F(ConsoleTest, SettingAWokenRenderersColourRepaintsItsMaterial) {
    // The renderer type has to be in the registry before the console can find the component by the
    // name MeshRenderer. The fixture registers just the probe.
    registerRenderTypes(TypeRegistry::global());
    MeshRenderer& box = *door->addComponent<MeshRenderer>();
    ASSERT_EQ(box.materials.size(), 1u);
    ASSERT_TRUE(console.execute(R"(set "Garage Door" MeshRenderer.color [1,0,0,1])"))
        << console.lastOutput();
    EXPECT_EQ(box.material()->color, Color::red());

    // Changes the material behind the console's back. If get answered from a colour stored on the
    // renderer, it would still report the red set above.
    box.material()->color = Color::blue();
    ASSERT_TRUE(console.execute(R"(get "Garage Door" MeshRenderer.color)"));
    EXPECT_EQ(nlohmann::json::parse(console.lastOutput()), nlohmann::json::parse("[0, 0, 1, 1]"));

    // Two numbers are too few for a colour, and the blue must survive whole: writing the numbers
    // as they are parsed would already have changed the red channel to 1.
    EXPECT_FALSE(console.execute(R"(set "Garage Door" MeshRenderer.color [1,2])"));
    EXPECT_EQ(box.material()->color, Color::blue()) << "a bad value changes nothing";
}

// A camera's lens set from the console is checked after the set: the value is put in range with
// one warning and the frame after draws without tripping the projection.
TEST_F(ConsoleTest, ALensValueSetOnACameraIsPutInRangeWithOneWarning) {
    registerRenderTypes(TypeRegistry::global());
    Camera& camera = *door->addComponent<Camera>();
    const struct {
        const char* line;
        float Camera::*field;
        float usable;
    } cases[] = {
        {R"(set "Garage Door" Camera.fieldOfView 500)", &Camera::fieldOfView, 179},
        {R"(set "Garage Door" Camera.fieldOfView -5)", &Camera::fieldOfView, 1},
        {R"(set "Garage Door" Camera.nearClipPlane 0)", &Camera::nearClipPlane, 0.01f},
        {R"(set "Garage Door" Camera.farClipPlane -5)", &Camera::farClipPlane, 0.02f},
    };
    for (const auto& c : cases) {
        log::clearWarnings();
        ASSERT_TRUE(console.execute(c.line)) << console.lastOutput();
        EXPECT_FLOAT_EQ(camera.*c.field, c.usable) << c.line;
        ASSERT_EQ(log::warnings().size(), 1u) << c.line;
        EXPECT_THAT(log::warnings().back(), HasSubstr(R"(camera "Garage Door")"));
        world.frame(1.0 / 60);
    }
}

} // namespace
} // namespace vyr
