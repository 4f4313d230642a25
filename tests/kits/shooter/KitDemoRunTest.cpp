// Plays the kit demo scene in the real game executable, headless, from a script: the player walks
// up to the punching dummy, punches it twice, walks back onto the pistol and shoots at the dummy,
// while the guard far off roams the navigation mesh.

#include "support/ScriptedRun.h"

#include <cmath>
#include <fstream>
#include <string>

namespace vyr::test {
namespace {

using nlohmann::json;

// The components of the object at `path` in the dump, or null.
const json* componentsAt(const json& dump, const std::string& path) {
    const json* o = dumpedObject(dump, path);
    return o ? &(*o)["components"] : nullptr;
}

// The run: tests/scripts/kit_demo.json in the KitDemo scene for 9 s
// (tests/kits/shooter/CMakeLists.txt).
using KitDemoRun = ScriptedRun;

TEST_F(KitDemoRun, ThePlayerWalksPunchesTheDummyAndShoots) {
    const json& dump = run_->dump;
    EXPECT_EQ(dump["scene"], "KitDemo");
    EXPECT_EQ(dump["warnings"], json::array()) << output();

    const json* player = componentsAt(dump, "Player");
    ASSERT_NE(player, nullptr);
    for (const json& o : dump["objects"]) {
        if (o["path"] == "Player") {
            const json& p = o["position"];
            EXPECT_GT(std::abs(p[0].get<double>()) + std::abs(p[2].get<double>()), 2.0)
                << "the player walked away from the start";
        }
    }
    EXPECT_TRUE((*player)["WeaponManager"]["holdsRangedWeapon"].get<bool>());

    const json* dummy = componentsAt(dump, "Dummy");
    ASSERT_NE(dummy, nullptr);
    const json& health = (*dummy)["CharacterHealth"];
    // Two blows of the fists (25 each) and at least one of the pistol's shots.
    EXPECT_LT(health["currentHealth"].get<double>(), health["maxHealth"].get<double>() - 50);

    const json* pistol = componentsAt(dump, "Player/Body/Right Hand/Pistol");
    ASSERT_NE(pistol, nullptr) << "the pistol was picked up into the right hand";
    EXPECT_GT((*pistol)["ShooterWeapon"]["shotsFired"].get<int>(), 0);
}

// Where the scene itself places its object `name`.
json placedInScene(const std::string& name) {
    std::ifstream in(VYR_TEST_ASSETS "/scenes/KitDemo.json");
    const json scene = json::parse(in, nullptr, false);
    for (const json& o : scene["objects"])
        if (o.value("name", "") == name)
            return o["position"];
    return nullptr;
}

TEST_F(KitDemoRun, TheGuardRoamsTheMeshOutOfTheFight) {
    const json placed = placedInScene("Guard");
    ASSERT_TRUE(placed.is_array());
    const json* guard = dumpedObject(run_->dump, "Guard");
    ASSERT_NE(guard, nullptr);
    const json& at = (*guard)["position"];
    const double moved = std::hypot(at[0].get<double>() - placed[0].get<double>(),
                                    at[2].get<double>() - placed[2].get<double>());
    EXPECT_GT(moved, 3.0) << "it walked off its post";
    EXPECT_NEAR(at[1].get<double>(), 0.0, 0.1) << "on the ground's mesh";
    const json& components = (*guard)["components"];
    EXPECT_FALSE(components["ShooterEnemy"]["engaged"].get<bool>()) << "nobody to fight";
    EXPECT_FALSE(components["FreeRoamingAI"]["isDead"].get<bool>());
    const json& agent = components["NavMeshAgent"];
    EXPECT_NEAR(agent["destination"][1].get<double>(), 0.0, 0.1) << "heading for a mesh point";
    const json& velocity = agent["velocity"];
    EXPECT_GT(std::hypot(velocity[0].get<double>(), velocity[2].get<double>()), 0.5)
        << "still on its way";
    EXPECT_EQ(components["Animator"]["currentState"], "Walk") << "its controller walks it";
}

} // namespace
} // namespace vyr::test
