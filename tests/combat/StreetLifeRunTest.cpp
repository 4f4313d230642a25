// Plays a minute of the city from a fresh profile, headless: the spawner fills the streets
// around the player, who then punches a pedestrian (held in reach of the fist for each blow)
// until it falls as a jointed ragdoll and drops its money, and steps onto the money.

#include "support/ScriptedRun.h"

namespace vyr::test {
namespace {

using nlohmann::json;

// The run: assets/scripts/streetlife.json in the Gameplay scene for 58 s
// (tests/combat/CMakeLists.txt).
using StreetLifeRun = ScriptedRun;

int countWith(const json& dump, const char* component) {
    int n = 0;
    for (const json& o : dump["objects"])
        n += o["active"].get<bool>() && o["components"].contains(component);
    return n;
}

TEST_F(StreetLifeRun, PeopleAndTrafficFillTheStreetsWithinTheirLimits) {
    const json& dump = run_->dump;
    EXPECT_EQ(dump["warnings"], json::array()) << output();
    const json* manager = nullptr;
    for (const json& o : dump["objects"])
        if (o["components"].contains("AIContoller"))
            manager = &o["components"]["AIContoller"];
    ASSERT_NE(manager, nullptr);
    const int humans = (*manager)["currentHumans"], maxHumans = (*manager)["maxHumans"];
    const int vehicles = (*manager)["currentVehicles"], maxVehicles = (*manager)["maxVehicles"];
    EXPECT_GT(humans, 0);
    EXPECT_LE(humans, maxHumans);
    EXPECT_GT(vehicles, 0);
    EXPECT_LE(vehicles, maxVehicles);
    EXPECT_GE(countWith(dump, "AICharacterControl"), humans - 1)
        << "every counted pedestrian walks the streets (the dead one is counted off)";
}

TEST_F(StreetLifeRun, ThePunchedPedestrianDroppedMoneyThatThePlayerPickedUp) {
    const json& dump = run_->dump;
    EXPECT_EQ(profileInt(dump, "vyr_cash", -1), 300 + 40) << "the first run's 300 and one pick-up";
    const json* money = dumpedObject(dump, "MoneyPickup");
    ASSERT_NE(money, nullptr) << "the dead pedestrian dropped its money";
    EXPECT_FALSE((*money)["active"].get<bool>()) << "picked up";
}

TEST_F(StreetLifeRun, TheDeadLieAsAJointedRagdollOnTheGround) {
    const json& dump = run_->dump;
    int joints = 0;
    for (const json& j : dump["joints"])
        if (j["path"].get<std::string>().rfind("Ragdoll/", 0) == 0) {
            ++joints;
            EXPECT_FALSE(j["broken"].get<bool>()) << j.dump();
        }
    EXPECT_EQ(joints, 10);
    int parts = 0;
    const double street = 0.15; // the pavement's top where the player stands
    for (const json& o : dump["objects"]) {
        const std::string path = o["path"];
        if (path.rfind("Ragdoll/", 0) != 0 || !o["components"].contains("Rigidbody"))
            continue;
        ++parts;
        const double y = o["position"][1];
        EXPECT_GT(y, street) << path << " lies on the pavement, not in it";
        EXPECT_LT(y, street + 0.45) << path << " has fallen and folded";
    }
    EXPECT_EQ(parts, 11);
}

} // namespace
} // namespace vyr::test
