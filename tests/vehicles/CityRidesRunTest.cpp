// Rides in the city scene, headless, with the keys and the pointer a player uses: the player is
// put beside the parked tank, boards it with F and holds the on-screen fire button, which fires a
// shell 1.5 s later; and beside the bike, which he boards with F and rides down the avenue.

#include "support/ScriptedRun.h"

namespace vyr::test {
namespace {

using nlohmann::json;

const json& component(const json& object, const char* type) {
    return object["components"][type];
}

// The rides (tests/vehicles/CMakeLists.txt): tests/scripts/city_tank.json in the Gameplay scene
// for 9 s (fire is held from 6.5 s: the first shell leaves at 8.0 s and has flown 1.1 s at the
// end), and city_bike.json there for 10 s.
using TankRide = ScriptedRun;

TEST_F(TankRide, ThePlayerSitsInTheTankWithItsControlsShownAndAShellInFlight) {
    const json& dump = run_->dump;
    EXPECT_EQ(dump["warnings"], json::array()) << output();
    ASSERT_NE(dumpedObject(dump, "Tank/Sit Point/Player"), nullptr) << "seated in the tank";
    const json* tank = dumpedObject(dump, "Tank");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(component(*tank, "TrafficDriver")["vehicleStatus"], "Player");
    EXPECT_TRUE(component(*tank, "CarComponents")["canShoot"].get<bool>());
    const json* fire = dumpedWidget(dump, "Canvas/HUD/Tank Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE((*fire)["shown"].get<bool>()) << "an armed vehicle shows the tank controls";
    const json* shell = dumpedObject(dump, "TankShell");
    ASSERT_NE(shell, nullptr) << "one shell fired 1.5 s into the hold";
    const json* muzzle = dumpedObject(dump, "Tank/Turret/Barrel/Missile Fire Point");
    ASSERT_NE(muzzle, nullptr);
    // The tank faces south: the shell has flown about 30 m/s × 1.1 s down the muzzle's line.
    EXPECT_LT((*shell)["position"][2].get<double>(), (*muzzle)["position"][2].get<double>() - 25);
}

using BikeRide = ScriptedRun;

TEST_F(BikeRide, ThePlayerBoardsTheBikeAndRidesItDownTheAvenue) {
    const json& dump = run_->dump;
    EXPECT_EQ(dump["warnings"], json::array()) << output();
    ASSERT_NE(dumpedObject(dump, "Bike/Sit Point/Player"), nullptr) << "seated on the bike";
    const json* bike = dumpedObject(dump, "Bike");
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(component(*bike, "TrafficDriver")["vehicleStatus"], "Player");
    EXPECT_GT((*bike)["position"][0].get<double>(), -156.0 + 15) << "ridden east from x = -156";
    EXPECT_NEAR((*bike)["position"][2].get<double>(), -5.6, 1.0) << "and kept in its lane";
    const json* rider = dumpedObject(dump, "Driver");
    EXPECT_NE(rider, nullptr) << "the pushed-off rider stands where he was, a root of his own";
}

} // namespace
} // namespace vyr::test
