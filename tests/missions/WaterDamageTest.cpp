/*
 * Checks when leaving a trigger brings up the mission's failure panel. Each test builds a trigger
 * box around the origin, puts an object carrying waterDamage inside it and runs a few frames so
 * that the overlap is known. The object is then placed outside, or its collider is switched off,
 * and the panel is read once the 3 s wait is over. Without the frames before the move there would
 * be no overlap to leave.
 */
#include "missions/MissionTestSupport.h"

#include "missions/waterDamage.h"
#include "platform/physics/BoxCollider.h"

namespace vyr::test {
namespace {

struct WaterCase {
    const char* name;
    const char* ownTag;  // the tag of the object carrying waterDamage
    const char* leftTag; // the tag of the trigger it leaves
    bool fails;
};

const WaterCase waterCases[] = {
    {.name = "ThePlayerLeavingTheWaterFails",
     .ownTag = "Player",
     .leftTag = "water",
     .fails = true},
    {.name = "ThePlayerLeavingAnotherTriggerGoesOn",
     .ownTag = "Player",
     .leftTag = "CheckPoint",
     .fails = false},
    {.name = "AnotherObjectLeavingTheWaterGoesOn",
     .ownTag = "Human",
     .leftTag = "water",
     .fails = false},
};

class WaterDamageTest : public MissionObjectsTest, public testing::WithParamInterface<WaterCase> {};

TEST_P(WaterDamageTest, LeavingTheWater) {
    const WaterCase& c = GetParam();
    manager(0);
    GameObject& water = world.createObject("Water", nullptr, false);
    water.setTag(c.leftTag);
    auto* volume = water.addComponent<BoxCollider>();
    // Spans 10 m either way in x and z, so the swimmer at the origin is inside and z = 40 is far
    // outside.
    volume->size = {20, 4, 20};
    volume->isTrigger = true;
    world.release(water);
    GameObject& swimmer = mover("Swimmer", c.ownTag, {0, 0, 0});
    swimmer.addComponent<waterDamage>();
    frames(3);
    place(swimmer, {0, 0, 40});
    // The two waits bracket the 3 s delay: at 2.9 s the panel has to be down in every case, and at
    // 3.1 s the case's own outcome is read.
    seconds(2.9f);
    EXPECT_FALSE(missionFailedPanel->activeSelf()) << "the failure screen waits 3 s";
    seconds(0.2f);
    EXPECT_EQ(missionFailedPanel->activeSelf(), c.fails);
}

TEST_F(MissionObjectsTest, ThePlayerWhoseColliderIsSwitchedOffToRideAVehicleHasNotDrowned) {
    manager(0);
    GameObject& land = world.createObject("Land", nullptr, false);
    land.setTag("water");
    auto* volume = land.addComponent<BoxCollider>();
    volume->size = {20, 4, 20};
    volume->isTrigger = true;
    world.release(land);
    GameObject& player = mover("Player", "Player", {0, 0, 0});
    player.addComponent<waterDamage>();
    frames(3);
    // The player stays at the origin, so only the collider going away could be taken for an exit.
    player.getComponent<BoxCollider>()->setEnabled(false);
    seconds(3.5f);
    EXPECT_FALSE(missionFailedPanel->activeSelf()) << "boarding switches the collider off";
    player.getComponent<BoxCollider>()->setEnabled(true);
    // Lets the overlap begin again with the collider back on; the move to z = 40 is then a real
    // exit.
    frames(3);
    place(player, {0, 0, 40});
    seconds(3.5f);
    EXPECT_TRUE(missionFailedPanel->activeSelf()) << "back on foot, leaving the land drowns";
}

INSTANTIATE_TEST_SUITE_P(Boundaries, WaterDamageTest, testing::ValuesIn(waterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
