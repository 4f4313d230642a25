#include "engine/EngineTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

#include <fmt/core.h>

#include <memory>
#include <string>
#include <tuple>

namespace vyr::test {
namespace {

using Journal = std::vector<std::string>;

// Writes down, when it wakes, what its reference points at: proof that references are resolved
// before anything of a new scene runs.
class Witness : public Component {
public:
    // Filled from the "target" field of the scene JSON, where the object is given by its path of
    // names, as in "Lighthouse/Lamp".
    Ref<GameObject> target;
    static void reflect(TypeBuilder<Witness>& t) { t.field("target", &Witness::target); }

protected:
    // The null check turns an unset reference into the entry "sees nothing", so a failed lookup
    // shows up as a journal mismatch instead of a crash.
    void awake() override {
        note(gameObject().name() + ":Awake sees " + (target ? target->path() : "nothing"));
    }
};

// SetUp calls this before every test, but the type registry is global to the process. The static
// local runs the lambda on the first call only, so the type is added once.
void registerWitness() {
    static const bool registered = [] {
        TypeRegistry::global().add<Witness>("SceneLoadWitness");
        return true;
    }();
    (void)registered;
}

// The position in the array is the build index: Town 0, Harbour 1, Broken 2, Lost 3. SetUp writes
// no file for Broken or Lost, so the list has to load without its scene files being present. The
// failure tests write Broken themselves and leave Lost absent.
constexpr const char* buildList = R"({
  "scenes": [
    {"name": "Town", "file": "scenes/Town.json"},
    {"name": "Harbour", "file": "scenes/Harbour.json"},
    {"name": "Broken", "file": "scenes/Broken.json"},
    {"name": "Lost", "file": "scenes/Lost.json"}
  ],
  "aliases": {"docks": "Harbour", "home": "Town"}
})";

// The mayor logs his ticks so a test sees the town still running; the harbour keeps quiet.
constexpr const char* townScene = R"({"name": "Town", "objects": [
  {"name": "Mayor", "components": [{"type": "Probe"}]},
  {"name": "Keeper", "children": [{"name": "Inner",
                                   "components": [{"type": "Probe", "logTicks": false}]}]}
]})";

// A parent with a child, to show that both levels wake, parent first. With ticks off, the only
// entries left after waking are the two Start calls.
constexpr const char* harbourScene = R"({"name": "Harbour", "objects": [
  {"name": "Captain", "components": [{"type": "Probe", "logTicks": false}],
   "children": [{"name": "Boat", "components": [{"type": "Probe", "logTicks": false}]}]}
]})";

class SceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerWitness();
        assets.write("build.json", buildList);
        assets.write("scenes/Town.json", townScene);
        assets.write("scenes/Harbour.json", harbourScene);
        scenes().setAssetRoot(assets.path());
        std::string error;
        ASSERT_TRUE(scenes().loadBuildList(assets.path() / "build.json", error)) << error;
        scenes().sceneLoaded.subscribe([](const std::string& name, int index) {
            note(fmt::format("loaded:{}#{}", name, index));
        });
    }

    SceneManager& scenes() { return world.scenes(); }
    std::string sceneFile(const std::string& name) const {
        return (assets.path() / "scenes" / (name + ".json")).string();
    }
    // Starts in the town with a clean journal.
    void startInTown() {
        std::string error;
        ASSERT_TRUE(scenes().loadSceneNow("Town", error)) << error;
        journal().clear();
    }
    // The town is running as it was: the same mayor, nothing of his ended, nothing else woke.
    void expectTownUntouched(const GameObject* mayor) {
        EXPECT_EQ(scenes().activeSceneName(), "Town");
        EXPECT_EQ(scenes().activeSceneIndex(), 0);
        EXPECT_EQ(world.find("Mayor"), mayor);
        EXPECT_EQ(world.roots().size(), 2u);
        for (const std::string& e : journal())
            EXPECT_TRUE(e == "Mayor:Start" || e == "Inner:Start" || e == "Mayor:Update" ||
                        e == "Mayor:LateUpdate" || e == "Mayor:FixedUpdate")
                << e;
    }

    ScratchDir assets;
};

// --- the build list ------------------------------------------------------------------------

TEST_F(SceneManagerTest, buildListGivesEachSceneItsPositionAndAliasesTheirScene) {
    EXPECT_EQ(scenes().sceneCount(), 4);
    EXPECT_EQ(scenes().buildIndexOf("Town"), 0);
    EXPECT_EQ(scenes().buildIndexOf("Harbour"), 1);
    EXPECT_EQ(scenes().buildIndexOf("Lost"), 3);
    // An alias gives the index of the scene it names: "docks" leads to Harbour, which is 1.
    EXPECT_EQ(scenes().buildIndexOf("docks"), 1);
    EXPECT_EQ(scenes().buildIndexOf("home"), 0);
    // Unknown names give -1. Lookup is case-sensitive, so "harbour" does not find "Harbour".
    EXPECT_EQ(scenes().buildIndexOf("Nowhere"), -1);
    EXPECT_EQ(scenes().buildIndexOf("harbour"), -1);
    EXPECT_EQ(scenes().sceneNameAt(1), "Harbour");
    // With four scenes the valid positions are 0 to 3. One past the end and below zero both give
    // an empty name.
    EXPECT_EQ(scenes().sceneNameAt(4), "");
    EXPECT_EQ(scenes().sceneNameAt(-1), "");
}

TEST_F(SceneManagerTest, theGamesOwnBuildListLoads) {
    std::string error;
    ASSERT_TRUE(
        scenes().loadBuildList(std::filesystem::path(VYR_TEST_ASSETS) / "build.json", error))
        << error;
    // SetUp has already loaded a list with Town at 0. Finding Start there shows that a second
    // loadBuildList replaces the earlier list instead of adding to it.
    EXPECT_EQ(scenes().sceneNameAt(0), "Start");
    EXPECT_EQ(scenes().sceneNameAt(1), "Gameplay");
    EXPECT_EQ(scenes().buildIndexOf("gameplay"), scenes().buildIndexOf("Gameplay"));
    EXPECT_EQ(scenes().buildIndexOf("MainMenuQuorvel"), scenes().buildIndexOf("MainMenu"));
    EXPECT_EQ(scenes().buildIndexOf("MainMenuVorn"), scenes().buildIndexOf("MainMenu"));
}

struct BuildListCase {
    const char* label;
    const char* text;  // null: no file at all
    const char* error; // after "<file>"
};

const BuildListCase buildListCases[] = {
    {.label = "missingFile", .text = nullptr, .error = ": cannot be read"},
    {.label = "notJson",
     .text = R"({"scenes": [)",
     .error = ":1:13: syntax error while parsing value - unexpected end of input; expected '[', "
              "'{', or a literal"},
    {.label = "notAnObject",
     .text = R"([{"name": "Town", "file": "scenes/Town.json"}])",
     .error = ": expected an object of the build list"},
    {.label = "noScenes",
     .text = R"({"aliases": {}})",
     .error = R"(: expected {"scenes": [{"name": ..., "file": ...}], "aliases": {}})"},
    {.label = "scenesNotAnArray",
     .text = R"({"scenes": {"Town": "scenes/Town.json"}})",
     .error = R"(: expected {"scenes": [{"name": ..., "file": ...}], "aliases": {}})"},
    {.label = "sceneWithoutAFile",
     .text = R"({"scenes": [{"name": "Town", "file": "scenes/Town.json"}, {"name": "Harbour"}]})",
     .error = R"(: /scenes/1: expected {"name": string, "file": string})"},
    {.label = "sceneNameNotAString",
     .text = R"({"scenes": [{"name": 1, "file": "scenes/Town.json"}]})",
     .error = R"(: /scenes/0: expected {"name": string, "file": string})"},
    {.label = "aliasesNotAnObject",
     .text = R"({"scenes": [{"name": "Town", "file": "scenes/Town.json"}], "aliases": []})",
     .error = ": /aliases: expected an object of alias to scene name"},
    {.label = "aliasOfAnUnlistedScene",
     .text = R"({"scenes": [{"name": "Town", "file": "scenes/Town.json"}],
                 "aliases": {"docks": "Harbour"}})",
     .error = ": /aliases/docks: expected the name of a listed scene"},
};

class SceneManagerBuildList : public SceneManagerTest,
                              public testing::WithParamInterface<BuildListCase> {};

TEST_P(SceneManagerBuildList, refusesAMalformedListNamingTheFileAndThePlace) {
    const BuildListCase& c = GetParam();
    if (c.text)
        assets.write("other.json", c.text);
    const std::filesystem::path file = assets.path() / "other.json";
    std::string error;
    EXPECT_FALSE(scenes().loadBuildList(file, error));
    EXPECT_EQ(error, file.string() + c.error);
}

// The label becomes part of the test name, so labels must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, SceneManagerBuildList, testing::ValuesIn(buildListCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Files that load but where something written is lost or was forgotten: one warning each, and
// the load goes on.
TEST_F(SceneManagerTest, contentThatLoadsButLosesSomethingWarnsOnceEach) {
    LogCapture log;
    std::string error;
    assets.write("twice.json", R"({"scenes": [{"name": "Town", "file": "scenes/Town.json"},
                                              {"name": "Town", "file": "scenes/Harbour.json"}]})");
    ASSERT_TRUE(scenes().loadBuildList(assets.path() / "twice.json", error)) << error;
    EXPECT_EQ(scenes().buildIndexOf("Town"), 0);

    assets.write("empty.json", R"({"scenes": [{"name": "Empty", "file": "scenes/Empty.json"}]})");
    assets.write("scenes/Empty.json", R"({"name": "Empty"})");
    ASSERT_TRUE(scenes().loadBuildList(assets.path() / "empty.json", error)) << error;
    ASSERT_TRUE(scenes().loadSceneNow("Empty", error)) << error;

    ASSERT_TRUE(world.settings().loadFromText(R"({"layers": {"8": "Car", "9": "Car"}})",
                                              "project.json", error))
        << error;
    EXPECT_EQ(world.settings().nameToLayer("Car"), 8);

    const std::string twice = (assets.path() / "twice.json").string();
    EXPECT_EQ(log.warnings(),
              (std::vector<std::string>{
                  twice + R"(: /scenes/1: "Town" is listed twice; loading by name finds the first)",
                  sceneFile("Empty") + R"(: no "objects": the scene is empty)",
                  R"(project.json: /layers: "Car" names layers 8 and 9; by name it is 8)"}));
}

// --- switching scenes ----------------------------------------------------------------------

TEST_F(SceneManagerTest, loadSceneSwitchesAtTheEndOfTheFrame) {
    startInTown();
    EXPECT_EQ(scenes().activeSceneName(), "Town");
    // True means only that the request was accepted. Nothing is logged and the town stays active
    // until the frame below reaches its end.
    ASSERT_TRUE(scenes().loadScene("Harbour"));
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(scenes().activeSceneName(), "Town");

    world.frame(0.01);
    // The town's frame runs in full, then it ends, then the harbour wakes and is announced.
    EXPECT_EQ(journal(), (Journal{"Mayor:Start", "Inner:Start", "Mayor:Update", "Mayor:LateUpdate",
                                  "Mayor:OnDisable", "Mayor:OnDestroy", "Inner:OnDisable",
                                  "Inner:OnDestroy", "Captain:Awake", "Captain:OnEnable",
                                  "Boat:Awake", "Boat:OnEnable", "loaded:Harbour#1"}));
    EXPECT_EQ(scenes().activeSceneName(), "Harbour");
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    EXPECT_EQ(world.find("Mayor"), nullptr);
    EXPECT_EQ(world.find("Keeper"), nullptr);
    EXPECT_NE(world.find("Captain/Boat"), nullptr);
    // The frame advanced time by 0.01, yet this reads zero because the switch comes after the
    // frame's updates and restarts the count.
    EXPECT_FLOAT_EQ(world.time().timeSinceLevelLoad(), 0);

    journal().clear();
    // New objects start in the first frame after the load, and once only: three frames still give
    // one Start each.
    frames(3, 0.01);
    EXPECT_EQ(journal(), (Journal{"Captain:Start", "Boat:Start"}));
}

TEST_F(SceneManagerTest, sceneLoadedComesAfterTheNewObjectsWokeWithTheirReferencesSet) {
    // Replaces the harbour written by SetUp. Lookout stands before the Lighthouse it points at, so
    // the reference can only be set once the later objects exist. The file has no "name", so the
    // event's "Harbour" has to come from the build list.
    assets.write("scenes/Harbour.json", R"({"objects": [
      {"name": "Lookout", "components": [{"type": "SceneLoadWitness", "target": "Lighthouse/Lamp"}]},
      {"name": "Lighthouse", "children": [{"name": "Lamp"}]}
    ]})");
    startInTown();
    ASSERT_TRUE(scenes().loadScene("Harbour"));
    world.frame(0.01);
    // Keeps only entries that begin with the two prefixes, since rfind with position 0 can match
    // nowhere but at the start. This leaves out the town's own frame and its ending.
    Journal seen;
    for (const std::string& e : journal())
        if (e.rfind("Lookout:", 0) == 0 || e.rfind("loaded:", 0) == 0)
            seen.push_back(e);
    EXPECT_EQ(seen, (Journal{"Lookout:Awake sees Lighthouse/Lamp", "loaded:Harbour#1"}));
}

struct RequestCase {
    const char* label;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*request)(SceneManager& scenes);
    bool immediate; // switches before any frame runs
};

const RequestCase requestCases[] = {
    {.label = "byName",
     .request = [](SceneManager& s) { return s.loadScene("Harbour"); },
     .immediate = false},
    {.label = "byAlias",
     .request = [](SceneManager& s) { return s.loadScene("docks"); },
     .immediate = false},
    {.label = "byBuildIndex",
     .request = [](SceneManager& s) { return s.loadScene(1); },
     .immediate = false},
    {.label = "nowByAlias",
     .request =
         [](SceneManager& s) {
             std::string error;
             return s.loadSceneNow("docks", error);
         },
     .immediate = true},
};

class SceneManagerRequest : public SceneManagerTest,
                            public testing::WithParamInterface<RequestCase> {};

// Every row must end in Harbour at index 1, announced under its listed name even when it was asked
// for as "docks".
TEST_P(SceneManagerRequest, loadsTheListedSceneUnderItsOwnName) {
    const RequestCase& c = GetParam();
    startInTown();
    ASSERT_TRUE(c.request(scenes()));
    if (!c.immediate) {
        EXPECT_EQ(scenes().activeSceneName(), "Town");
        world.frame(0.01);
    }
    EXPECT_EQ(scenes().activeSceneName(), "Harbour");
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    EXPECT_NE(world.find("Captain"), nullptr);
    EXPECT_EQ(world.find("Mayor"), nullptr);
    // Further frames show that the request was used up: a request left pending would load the
    // harbour again and add a second "loaded:" entry.
    frames(3, 0.01);
    EXPECT_EQ(entriesOf("loaded:"), (Journal{"loaded:Harbour#1"}));
}

INSTANTIATE_TEST_SUITE_P(Table, SceneManagerRequest, testing::ValuesIn(requestCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneManagerTest, requestForASceneNotInTheListIsRefusedWithAWarning) {
    startInTown();
    const GameObject* mayor = world.find("Mayor");
    LogCapture log;
    EXPECT_FALSE(scenes().loadScene("Nowhere"));
    EXPECT_TRUE(log.contains(R"(scene "Nowhere" is not in the build list)"));
    EXPECT_FALSE(scenes().loadScene(4));
    EXPECT_TRUE(log.contains("no scene with build index 4"));
    EXPECT_FALSE(scenes().loadScene(-1));
    EXPECT_TRUE(log.contains("no scene with build index -1"));
    // A refused background load still returns a handle, already done and failed, so a caller
    // polling isDone does not wait forever.
    std::shared_ptr<AsyncLoad> async = scenes().loadSceneAsync("Nowhere");
    EXPECT_TRUE(async->isDone);
    EXPECT_TRUE(async->failed);
    std::string error;
    EXPECT_FALSE(scenes().loadSceneNow("Nowhere", error));
    EXPECT_EQ(error, R"(scene "Nowhere" is not in the build list)");

    // Runs past the end of a frame, where a refused request that had been stored after all would
    // take effect.
    frames(2, 0.01);
    expectTownUntouched(mayor);
}

// --- loads that fail -----------------------------------------------------------------------

struct BrokenCase {
    const char* label;
    const char* scene; // what is asked for: "Broken" (written from text) or "Lost" (no file)
    const char* text;
    const char* error; // "{file}" stands for the scene file
};

// A scene whose second root holds `levels` levels of children.
std::string sceneNesting(int levels) {
    std::string text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
)";
    for (int i = 1; i < levels; ++i)
        text += "{\"children\": [";
    text += "{\"name\": \"Deep\"}";
    for (int i = 1; i < levels; ++i)
        text += "]}";
    return text + "]}";
}
const std::string tenThousandLevels = sceneNesting(10000);
const std::string sixtyFiveLevels = sceneNesting(65);
std::string sixtyFiveLevelsError() {
    std::string pointer = "/objects/1";
    for (int i = 1; i < 65; ++i)
        pointer += "/children/0";
    return "{file}: " + pointer + ": objects nest deeper than 64 levels";
}
const std::string sixtyFiveLevelsMessage = sixtyFiveLevelsError();

// Each broken scene starts with objects that would wake if anything of it were let run.
const BrokenCase brokenCases[] = {
    {.label = "missingFile", .scene = "Lost", .text = nullptr, .error = "{file}: cannot be read"},
    {.label = "syntaxError",
     .scene = "Broken",
     .text = "{\"objects\": [\n  {\"name\": \"Early\"\n]}",
     .error = "{file}:3:1: syntax error while parsing object - unexpected ']'; expected '}'"},
    {.label = "unknownComponentType",
     .scene = "Broken",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
                             {"components": [{"type": "Rocket"}]}]})",
     .error = R"({file}: /objects/1/components/0/type: unknown component type "Rocket")"},
    {.label = "fieldValueOfTheWrongType",
     .scene = "Broken",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
                             {"name": "Late", "components": [{"type": "Probe", "count": "two"}]}]})",
     .error = "{file}: /objects/1/components/0/count: expected a 32-bit integer, got a string"},
    {.label = "referenceToNothing",
     .scene = "Broken",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
                             {"name": "Late", "components": [{"type": "Probe", "target": "Ghost"}]}]})",
     .error = R"({file}: /objects/1/components/0/target: no object at "Ghost")"},
    {.label = "numberNoDoubleHolds",
     .scene = "Broken",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
 {"name": "Far", "position": [1e999, 0, 0]}]})",
     .error = "{file}:2:31: number overflow parsing '1e999'"},
    {.label = "numberNoFloatHolds",
     .scene = "Broken",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
                             {"name": "Far", "position": [1e300, 0, 0]}]})",
     .error = "{file}: /objects/1/position: expected [x, y, z] numbers, got an array"},
    {.label = "jsonNestedTenThousandDeep",
     .scene = "Broken",
     .text = tenThousandLevels.c_str(),
     .error = "{file}:2:1779: nested deeper than 256 levels"},
    {.label = "childrenSixtyFiveLevelsDeep",
     .scene = "Broken",
     .text = sixtyFiveLevels.c_str(),
     .error = sixtyFiveLevelsMessage.c_str()},
    {.label = "templateFanOutOfTenMillion",
     .scene = "Broken",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
                             {"template": "Fan6"}]})",
     .error = "{file}: /objects/1/template: {templates}/Fan6.json: /children/1: more than 200000 "
              "objects in one load"},
    {.label = "referenceIntoTheSceneItReplaces",
     .scene = "Broken",
     .text = R"({"objects": [{"name": "Early", "components": [{"type": "Probe"}]},
                             {"name": "Late", "components": [{"type": "Probe", "target": "Mayor"}]}]})",
     .error = R"({file}: /objects/1/components/0/target: no object at "Mayor")"},
};

// The ways differ in how a failure comes back: the log after the frame, the error argument, or the
// flags of the AsyncLoad together with the log.
enum class Way { AtEndOfFrame, Now, InBackground };

// Makes the second half of the test name, as in "missingFileViaLoadSceneNow".
std::string wayName(Way way) {
    switch (way) {
    case Way::AtEndOfFrame: return "ViaLoadScene";
    case Way::Now: return "ViaLoadSceneNow";
    case Way::InBackground: return "ViaLoadSceneAsync";
    }
    // Every enumerator returns above; this gives the function a result for any other value the
    // type could hold.
    return "";
}

class SceneManagerBroken : public SceneManagerTest,
                           public testing::WithParamInterface<std::tuple<BrokenCase, Way>> {};

TEST_P(SceneManagerBroken, keepsTheRunningSceneAndRunsNothingOfTheBrokenOne) {
    const auto& [c, way] = GetParam();
    if (c.text)
        assets.write(std::string("scenes/") + c.scene + ".json", c.text);
    // Seven levels of ten children: ten million objects if nothing stopped them.
    assets.write("templates/Fan0.json", R"({"name": "Leaf"})");
    for (int level = 1; level <= 6; ++level) {
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += fmt::format("{}{{\"template\": \"Fan{}\"}}", i ? ", " : "", level - 1);
        assets.write(fmt::format("templates/Fan{}.json", level),
                     "{\"name\": \"Fan\", \"children\": [" + children + "]}");
    }
    std::string expected = c.error;
    expected.replace(expected.find("{file}"), 6, sceneFile(c.scene));
    if (size_t at = expected.find("{templates}"); at != std::string::npos)
        expected.replace(at, 11, (assets.path() / "templates").string());
    startInTown();
    const GameObject* mayor = world.find("Mayor");
    LogCapture log;

    switch (way) {
    case Way::AtEndOfFrame:
        ASSERT_TRUE(scenes().loadScene(c.scene));
        world.frame(0.01);
        EXPECT_TRUE(log.contains("scene load failed: " + expected));
        break;
    case Way::Now: {
        std::string error;
        EXPECT_FALSE(scenes().loadSceneNow(c.scene, error));
        EXPECT_EQ(error, expected);
        break;
    }
    case Way::InBackground: {
        std::shared_ptr<AsyncLoad> load = scenes().loadSceneAsync(c.scene);
        for (int i = 0; i < 4 && !load->isDone; ++i)
            world.frame(0.01);
        EXPECT_TRUE(load->isDone);
        EXPECT_TRUE(load->failed);
        EXPECT_TRUE(log.contains("scene load failed: " + expected));
        break;
    }
    }
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;

    frames(2, 0.01);
    expectTownUntouched(mayor);
}

// Combine runs each of the six broken scenes in each of the three ways, 18 tests in all.
INSTANTIATE_TEST_SUITE_P(Table, SceneManagerBroken,
                         testing::Combine(testing::ValuesIn(brokenCases),
                                          testing::Values(Way::AtEndOfFrame, Way::Now,
                                                          Way::InBackground)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    wayName(std::get<1>(info.param));
                         });

// --- background loads ----------------------------------------------------------------------

TEST_F(SceneManagerTest, backgroundLoadReadsThenParsesThenSwitchesOneStagePerFrame) {
    startInTown();
    std::shared_ptr<AsyncLoad> load = scenes().loadSceneAsync("docks");
    // The handle keeps the name as it was asked for; the alias is not replaced by "Harbour".
    EXPECT_EQ(load->sceneName, "docks");
    EXPECT_FLOAT_EQ(load->progress, 0);
    EXPECT_FALSE(load->isDone);

    world.frame(0.01);
    // The first frame only reads the file, which counts as half of the 0.9 that comes before
    // activation.
    EXPECT_FLOAT_EQ(load->progress, 0.45f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(scenes().activeSceneName(), "Town");
    world.frame(0.01);
    // The second frame parses. The scene is ready but none of its objects is in the world yet, so
    // Captain cannot be found.
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(scenes().activeSceneName(), "Town");
    EXPECT_EQ(world.find("Captain"), nullptr);

    // The third frame makes the switch, and only then do progress 1 and isDone appear.
    world.frame(0.01);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(scenes().activeSceneName(), "Harbour");
    EXPECT_NE(world.find("Captain"), nullptr);
    EXPECT_EQ(world.find("Mayor"), nullptr);
    frames(2, 0.01);
    EXPECT_EQ(entriesOf("loaded:"), (Journal{"loaded:Harbour#1"}));
}

TEST_F(SceneManagerTest, backgroundLoadHeldBackWaitsAtNinetyPercentUntilAllowed) {
    startInTown();
    std::shared_ptr<AsyncLoad> load = scenes().loadSceneAsync("Harbour");
    // Has to be cleared before the third frame, which would otherwise activate the scene.
    load->allowSceneActivation = false;
    // Twice the frames a free load needs, so only the flag can be holding it back.
    frames(6, 0.01);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(scenes().activeSceneName(), "Town");
    EXPECT_TRUE(entriesOf("Captain:").empty());
    EXPECT_TRUE(entriesOf("loaded:").empty());

    load->allowSceneActivation = true;
    // One frame is enough, since reading and parsing were finished while the load was held.
    world.frame(0.01);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(scenes().activeSceneName(), "Harbour");
    EXPECT_EQ(entriesOf("loaded:"), (Journal{"loaded:Harbour#1"}));
}

// --- objects kept across loads -------------------------------------------------------------

TEST_F(SceneManagerTest, objectsKeptAcrossLoadsLiveOnUntouchedThroughEveryLoad) {
    startInTown();
    GameObject* inner = world.find("Keeper/Inner");
    ASSERT_NE(inner, nullptr);
    Probe& kept = *inner->getComponent<Probe>();
    // Probe entries carry this label in place of the object's name, so "Kept:" picks out this one
    // object.
    kept.label = "Kept"; // the town builds a fresh "Inner" when it is loaded again
    // The town's JSON turns ticks off for Inner; they are needed below to show that the kept
    // object still runs.
    kept.logTicks = true;
    world.dontDestroyOnLoad(*inner); // a child keeps its whole root
    const GameObject* keeper = world.find("Keeper");

    ASSERT_TRUE(scenes().loadScene("Harbour"));
    world.frame(0.01);
    EXPECT_EQ(world.find("Keeper"), keeper);
    EXPECT_EQ(world.find("Keeper/Inner"), inner);
    EXPECT_EQ(world.find("Mayor"), nullptr);
    // The prefix "Kept:On" covers OnDisable and OnDestroy, and OnEnable too, so even switching the
    // object off and on again would be noticed.
    EXPECT_TRUE(entriesOf("Kept:On").empty()) << "the kept object was disabled or destroyed";
    EXPECT_TRUE(inner->activeInHierarchy());

    journal().clear();
    world.frame(0.005); // short of a fixed step
    EXPECT_EQ(entriesOf("Kept:"), (Journal{"Kept:Update", "Kept:LateUpdate"}));

    // Still kept on the next load, next to the fresh keeper the town builds again.
    ASSERT_TRUE(scenes().loadScene("Town"));
    world.frame(0.01);
    // Two roots are now called "Keeper", so a search by name could not tell them apart. The kept
    // one is expected at the front, ahead of the new scene's objects.
    EXPECT_EQ(world.roots().front(), keeper);
    EXPECT_TRUE(entriesOf("Kept:On").empty());
    // The kept Keeper plus the fresh Mayor and Keeper.
    EXPECT_EQ(world.roots().size(), 3u);
}

TEST_F(SceneManagerTest, newSceneMayReferenceObjectsKeptFromTheOldOne) {
    // The target is not in this file, so it can only be found among the objects that outlive the
    // town.
    assets.write("scenes/Harbour.json", R"({"objects": [
      {"name": "Clerk", "components": [{"type": "SceneLoadWitness", "target": "Keeper/Inner"}]}
    ]})");
    startInTown();
    // Must come before the load. Without it Keeper belongs to the scene being replaced, and the
    // reference would be refused like the one to "Mayor" in the broken cases.
    world.dontDestroyOnLoad(*world.find("Keeper"));
    std::string error;
    ASSERT_TRUE(scenes().loadSceneNow("Harbour", error)) << error;
    EXPECT_EQ(entriesOf("Clerk:"), (Journal{"Clerk:Awake sees Keeper/Inner"}));
}

} // namespace
} // namespace vyr::test
