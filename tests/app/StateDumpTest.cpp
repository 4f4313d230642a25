#include "platform/app/StateDump.h"

#include "app/TestProbe.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/MemoryPrefs.h"
#include "support/ScratchDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vyr {
namespace {

using nlohmann::json;
using test::TestProbe;

// Not in the type registry, so the dump cannot know its fields.
class Unlisted : public Component {};

// A one-object scene of the test's own, so what the dump lists does not follow the game's
// content.
const std::filesystem::path& streetAssets() {
    // Being static, the folder is made on the first call, shared by later ones and removed at
    // process exit, so the returned reference stays valid throughout the tests.
    static const test::ScratchDir dir;
    static const bool written = [] {
        // Opening an output stream does not create folders, so this one must exist before
        // Street.json is written.
        std::filesystem::create_directories(dir.path() / "scenes");
        std::ofstream(dir.file("build.json"))
            << R"({"scenes": [{"name": "Street", "file": "scenes/Street.json"}]})";
        std::ofstream(dir.file("scenes/Street.json"))
            << R"({"name": "Street", "objects": [{"name": "Lamp"}]})";
        return true;
    }();
    (void)written;
    return dir.path();
}

// The street scene plus a player carrying three probes and a child, and a closed garage
// whose door is switched off: paths, duplicate types, world positions and inactive objects.
void buildStreet(World& world, Prefs& prefs) {
    // The services get a pointer to the caller's prefs, so these must live as long as the world
    // uses them.
    world.services().set<Prefs>(&prefs);
    std::string error;
    const std::filesystem::path assets = VYR_TEST_ASSETS;
    // The ASSERT checks return from this helper only, so after a failure the caller carries on
    // with a half-built world.
    ASSERT_TRUE(world.settings().load((assets / "project.json").string(), error)) << error;
    ASSERT_TRUE(world.scenes().loadBuildList(streetAssets() / "build.json", error)) << error;
    world.scenes().setAssetRoot(streetAssets());
    ASSERT_TRUE(world.scenes().loadSceneNow("Street", error)) << error;

    GameObject& player = world.createObject("Player");
    player.setTag("Human");
    player.setLayer(9);
    player.transform().setPosition({1, 2, 3});
    GameObject& hand = world.createObject("Hand", &player.transform());
    // Local to the player at (1, 2, 3), this puts the hand at (1, 3, 3) in world space, the
    // position the dump is expected to show.
    hand.transform().setLocalPosition({0, 1, 0});
    for (int n = 1; n <= 3; ++n) {
        auto* probe = static_cast<TestProbe*>(player.addComponent("TestProbe"));
        // Different counts tell the three probes apart once the dump has numbered them.
        probe->count = n;
        probe->target = &hand;
    }
    player.addComponent<Unlisted>();

    GameObject& garage = world.createObject("Garage");
    GameObject& door = world.createObject("Door", &garage.transform());
    // Only the door itself is switched off. The handle below it is expected to be dumped as
    // inactive too, while the garage above stays active.
    door.setActive(false);
    world.createObject("Handle", &door.transform());

    prefs.setInt("vyr_cash", 250);
    prefs.setFloat("vyr_volume", 0.5f);
    prefs.setString("vyr_name", "Big Al");

    // At half speed, three frames of 0.1 give 0.15 of game time and 0.3 of real time, which keeps
    // the two clocks distinguishable.
    world.time().setTimeScale(0.5f);
    for (int i = 0; i < 3; ++i)
        world.frame(0.1);
}

class StateDumpTest : public ::testing::Test {
protected:
    // The probe type must be registered before buildStreet adds it by name, and old warnings must
    // go because the dump includes the warning list.
    StateDumpTest() {
        TestProbe::registerOnce();
        log::setSink([](log::Level, std::string_view) {});
        log::clearWarnings();
        buildStreet(world, prefs);
    }
    ~StateDumpTest() override { log::setSink({}); }

    json dump() {
        json out;
        buildStateDump(world, out);
        return out;
    }

    // The result points into doc, so pass a named document that outlives it, not the temporary
    // from dump(). A missing path records a failure without stopping the test, so callers check
    // for null before use.
    const json* objectAt(const json& doc, const std::string& path) {
        for (const json& o : doc["objects"])
            if (o["path"] == path)
                return &o;
        ADD_FAILURE() << "no object " << path << " in the dump";
        return nullptr;
    }

    // Declared before the world so that it is destroyed after it, since the world's services hold
    // its address.
    MemoryPrefs prefs;
    World world;
};

TEST_F(StateDumpTest, KeepsEveryTopLevelFieldBugReportsCompare) {
    const json doc = dump();
    for (const char* key : {"scene", "frame", "time", "realtime", "objects", "profile", "analytics",
                            "widgets", "warnings", "joints"})
        EXPECT_TRUE(doc.contains(key)) << key;
}

TEST_F(StateDumpTest, NamesTheSceneAndTheClock) {
    const json doc = dump();
    EXPECT_EQ(doc["scene"], "Street");
    EXPECT_EQ(doc["frame"], 3);
    EXPECT_NEAR(doc["time"].get<double>(), 0.15, 1e-6);
    EXPECT_NEAR(doc["realtime"].get<double>(), 0.3, 1e-9);
}

TEST_F(StateDumpTest, ListsEveryObjectDepthFirstByPathInactiveOnesIncluded) {
    std::vector<std::string> paths;
    std::vector<bool> active;
    const json doc = dump();
    for (const json& o : doc["objects"]) {
        paths.push_back(o["path"]);
        active.push_back(o["active"]);
    }
    // A parent comes directly before its children, and top-level objects follow in the order they
    // were added, with the scene's lamp first.
    EXPECT_EQ(paths, (std::vector<std::string>{"Lamp", "Player", "Player/Hand", "Garage",
                                               "Garage/Door", "Garage/Door/Handle"}));
    EXPECT_EQ(active, (std::vector<bool>{true, true, true, true, false, false}));
}

TEST_F(StateDumpTest, AnObjectHasItsTagLayerWorldPositionAndComponentFields) {
    const json doc = dump();
    const json* player = objectAt(doc, "Player");
    ASSERT_NE(player, nullptr);
    // The whole object is compared, so an extra entry fails as well as a missing one. The first
    // probe has a plain name and later ones get #2 and #3. Neither the unregistered component nor
    // the probe's `armed` member, which reflect() leaves out, may appear.
    EXPECT_EQ(*player, json::parse(R"({
      "path": "Player", "active": true, "tag": "Human", "layer": 9, "position": [1, 2, 3],
      "components": {
        "TestProbe": {"count": 1, "speed": 1.5, "offset": [0, 0, 0], "label": "",
                      "target": "Player/Hand", "calls": 0},
        "TestProbe#2": {"count": 2, "speed": 1.5, "offset": [0, 0, 0], "label": "",
                        "target": "Player/Hand", "calls": 0},
        "TestProbe#3": {"count": 3, "speed": 1.5, "offset": [0, 0, 0], "label": "",
                        "target": "Player/Hand", "calls": 0}
      }
    })"));
    const json* hand = objectAt(doc, "Player/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ((*hand)["position"], json::parse("[1, 3, 3]"));
    EXPECT_EQ((*hand)["tag"], "Untagged");
    EXPECT_EQ((*hand)["components"], json::object());
}

TEST_F(StateDumpTest, AComponentDestroyedThisFrameIsLeftOutAndTheRestRenumbered) {
    GameObject* player = world.find("Player");
    ASSERT_NE(player, nullptr);
    // Removes the probe whose count is 1. With no frame played before the dump, count 2 must move
    // up to the plain name and count 3 to #2.
    world.destroyImmediate(*player->components().front());
    const json doc = dump();
    const json* dumped = objectAt(doc, "Player");
    ASSERT_NE(dumped, nullptr);
    const json& components = (*dumped)["components"];
    EXPECT_EQ(components.size(), 2u);
    EXPECT_EQ(components["TestProbe"]["count"], 2);
    EXPECT_EQ(components["TestProbe#2"]["count"], 3);
}

TEST_F(StateDumpTest, JointsAreListedWithWhatTheyHoldAndWhetherTheyBroke) {
    PhysicsWorld physics(world);
    auto body = [&](const std::string& name, Transform* parent = nullptr) -> GameObject& {
        GameObject& o = world.createObject(name, parent);
        o.addComponent<BoxCollider>();
        o.addComponent<RigidBody>()->useGravity = false;
        return o;
    };
    GameObject& post = body("Post");
    post.getComponent<RigidBody>()->isKinematic = true;
    body("Gate").addComponent<HingeJoint>()->connectedBody = post.getComponent<RigidBody>();
    GameObject& sign = body("Sign");
    sign.getComponent<RigidBody>()->useGravity = true;
    sign.addComponent<FixedJoint>()->breakForce = 1; // a 1 kg sign weighs 9.8 N
    GameObject& shed = world.createObject("Shed");
    body("Shutter", &shed.transform()).addComponent<FixedJoint>();
    shed.setActive(false);
    for (int i = 0; i < 3; ++i)
        world.frame(0.02);
    const json joints = dump()["joints"];
    EXPECT_EQ(joints, json::parse(R"([
        {"path": "Gate", "type": "HingeJoint", "connectedBody": "Post", "broken": false,
         "held": true},
        {"path": "Sign", "type": "FixedJoint", "connectedBody": null, "broken": true,
         "held": false},
        {"path": "Shed/Shutter", "type": "FixedJoint", "connectedBody": null, "broken": false,
         "held": false}])"));
}

TEST_F(StateDumpTest, TheProfileListsEveryKeyWithItsType) {
    // The type is listed beside the value because JSON numbers alone would not keep int and float
    // preferences apart. Key order does not matter to this comparison.
    EXPECT_EQ(dump()["profile"], json::parse(R"({
      "vyr_cash": {"type": "int", "value": 250},
      "vyr_volume": {"type": "float", "value": 0.5},
      "vyr_name": {"type": "string", "value": "Big Al"}
    })"));
}

TEST_F(StateDumpTest, WithoutAProfileTheProfileIsEmpty) {
    world.services().set<Prefs>(nullptr);
    // Replaces the prefs service with null; the dump must still hold an empty object rather than
    // fail or give null.
    EXPECT_EQ(dump()["profile"], json::object());
}

TEST_F(StateDumpTest, TheAnalyticsAndWarningListsAreThere) {
    log::warn("the garage door is stuck");
    const json doc = dump();
    ASSERT_TRUE(doc["analytics"].is_array());
    EXPECT_TRUE(doc["analytics"].empty());
    // The match is exact, so building the street must not log a warning of its own.
    EXPECT_EQ(doc["warnings"], json::array({"the garage door is stuck"}));
}

TEST_F(StateDumpTest, TheSameWorldGivesTheSameText) {
    const std::string first = dump().dump(2);
    EXPECT_EQ(dump().dump(2), first);

    // Both worlds share one warning list, so it is emptied before the second build, just as the
    // constructor did before the first.
    log::clearWarnings();
    MemoryPrefs otherPrefs;
    World other;
    buildStreet(other, otherPrefs);
    json again;
    buildStateDump(other, again);
    EXPECT_EQ(again.dump(2), first);
}

TEST_F(StateDumpTest, WriteSavesTheDumpAsIndentedJsonEndingInANewline) {
    test::ScratchDir dir;
    const std::string file = dir.file("state.json");
    std::string error;
    ASSERT_TRUE(writeStateDump(world, file, error)) << error;
    // Binary mode keeps line endings as written, so the comparison covers the exact bytes,
    // including the final newline.
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, dump().dump(2) + "\n");
}

TEST_F(StateDumpTest, WriteFailsNamingAFileItCannotCreate) {
    std::string error;
    // The parent folder does not exist, so the file cannot be opened, and the error must name the
    // full path.
    EXPECT_FALSE(writeStateDump(world, "/nonexistent-vyr-folder/state.json", error));
    EXPECT_EQ(error, "cannot write the state dump to /nonexistent-vyr-folder/state.json");
}

} // namespace
} // namespace vyr
