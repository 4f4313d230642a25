// Plays the kit demo scene in the real game executable, headless, from a script: the player walks
// up to the punching dummy, punches it twice, walks back onto the pistol and shoots at the dummy.

#include "support/ScriptedRun.h"

#include <cmath>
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

} // namespace
} // namespace vyr::test
