/*
 * Moves a bike into pick and drop triggers and checks what its BikePickDrop does with them. Each
 * test starts from the same scene: the bike at z = -20, the pick-up at 0 and a hidden drop at 20,
 * with a hidden parcel. Completed missions are read back from the in-memory profile rather than
 * from the component. The last two tests place a second bike to see whether a mission point
 * replaces the points a bike starts with.
 */
#include "vehicles/VehicleComponentsTestSupport.h"

#include "core/CustomGameManager.h"
#include "core/GameConfiguration.h"
#include "missions/MissionPoint.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/BikePickDrop.h"

namespace vyr::test {
namespace {

class BikeObjective : public VehicleComponentsTest {
protected:
    void SetUp() override {
        // A free mode, so the manager picks no mission of its own.
        prefs.setInt(GameConfiguration::gameKey(GameConfiguration::gameMode), 1);
        world.createObject("Game Manager").addComponent<CustomGameManager>();
        bike = place("CityBike", {0, 0, -20});
        ASSERT_NE(bike, nullptr);
        // The bike is moved by setting its position, so physics must not let it fall or roll away
        // between moves.
        bike->getComponent<RigidBody>()->isKinematic = true;
        rider = bike->getComponent<TrafficDriver>();
        objective = bike->addComponent<BikePickDrop>();
        pick = &trigger("Pick", "pick", {0, 0, 0});
        drop = &trigger("Drop", "drop", {0, 0, 20});
        drop->setActive(false);
        parcel = &world.createObject("Parcel");
        parcel->setActive(false);
        objective->dropPoint = drop;
        objective->pickedObject = parcel;
        // Lets the components start with their points already assigned.
        frames(1);
    }
    // The bike jumps straight to the position without touching anything between; the three frames
    // give the physics time to report the trigger contact.
    void rideTo(Vector3 position) {
        bike->transform().setPosition(position);
        frames(3);
    }
    // Reads 0 while nothing has been stored, which is what the cases without a delivery expect.
    int missionsCompleted() const {
        return prefs.getInt(GameConfiguration::gameKey(GameConfiguration::NextLevelSelect));
    }

    GameObject* bike = nullptr;
    TrafficDriver* rider = nullptr;
    BikePickDrop* objective = nullptr;
    GameObject* pick = nullptr;
    GameObject* drop = nullptr;
    GameObject* parcel = nullptr;
};

struct RiderCase {
    const char* name;
    VehicleStatus status;
    // Whether both the pick-up and the delivery take effect.
    bool counts;
};

class BikeObjectiveByRider : public BikeObjective, public testing::WithParamInterface<RiderCase> {};

TEST_P(BikeObjectiveByRider, PicksUpAndDeliversOnlyWithThePlayerRiding) {
    const RiderCase& c = GetParam();
    rider->vehicleStatus = c.status;
    rideTo({0, 0, 0});
    EXPECT_EQ(pick->activeSelf(), !c.counts);
    EXPECT_EQ(drop->activeSelf(), c.counts);
    EXPECT_EQ(parcel->activeSelf(), c.counts);

    // Without a pick-up the drop would still be hidden. Showing it by hand means the riders that
    // do not count arrive at a live drop, so the refusal comes from the rider's status.
    drop->setActive(true);
    rideTo({0, 0, 20});
    // Reading the count 2.2 s after arrival includes a completion that comes with a delay within
    // that time.
    seconds(2.2f);
    EXPECT_EQ(missionsCompleted(), c.counts ? 1 : 0);
}

const RiderCase riderCases[] = {
    {.name = "ThePlayerRiding", .status = VehicleStatus::Player, .counts = true},
    {.name = "TrafficRiding", .status = VehicleStatus::AI, .counts = false},
    {.name = "NobodyRidingWithTheEngineOn", .status = VehicleStatus::EmptyOn, .counts = false},
    {.name = "NobodyRidingParked", .status = VehicleStatus::EmptyOff, .counts = false},
};

INSTANTIATE_TEST_SUITE_P(BikePickDrop, BikeObjectiveByRider, testing::ValuesIn(riderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BikeObjective, TheBikesBodyAndHandleReachingTheDropTogetherCompleteTheMissionOnce) {
    rider->vehicleStatus = VehicleStatus::Player;
    // The jump from z = -20 to 20 skips the pick-up, so the delivery here does not depend on one.
    drop->setActive(true);
    rideTo({0, 0, 20});
    seconds(2.2f);
    EXPECT_EQ(missionsCompleted(), 1);
    // Riding out and back in is a new arrival.
    rideTo({0, 0, 40});
    // At z = 40 the bike is well outside the drop, so coming back enters it again and the count
    // goes from 1 to 2.
    rideTo({0, 0, 20});
    seconds(2.2f);
    EXPECT_EQ(missionsCompleted(), 2);
}

TEST_F(BikeObjective, TheBikeMissionHandsItsPointsToTheBike) {
    GameObject& point = world.createObject("Mission Point", nullptr, false);
    auto* mission = point.addComponent<MissionPoint>();
    mission->levelNo = BikePickDrop::bikeMissionLevel;
    GameObject& missionPick = world.createObject("Mission Pick");
    GameObject& missionDrop = world.createObject("Mission Drop");
    GameObject& missionParcel = world.createObject("Mission Parcel");
    mission->pickForBike = &missionPick;
    mission->dropForBike = &missionDrop;
    mission->pickedObj = &missionParcel;
    world.release(point);
    // The fixture's own bike started before this mission point existed, so a fresh bike is needed
    // to see the points handed over at start.
    GameObject* second = place("CityBike", {10, 0, -20});
    ASSERT_NE(second, nullptr);
    auto* taken = second->addComponent<BikePickDrop>();
    frames(1);
    EXPECT_EQ(taken->pickPoint.get(), &missionPick);
    EXPECT_EQ(taken->dropPoint.get(), &missionDrop);
    EXPECT_EQ(taken->pickedObject.get(), &missionParcel);
}

TEST_F(BikeObjective, AnotherMissionLeavesTheBikesOwnPoints) {
    GameObject& point = world.createObject("Mission Point", nullptr, false);
    auto* mission = point.addComponent<MissionPoint>();
    // Differs from bikeMissionLevel, so the mission's drop must be ignored even though it is set.
    mission->levelNo = 3;
    mission->dropForBike = &world.createObject("Mission Drop");
    world.release(point);
    GameObject* second = place("CityBike", {10, 0, -20});
    ASSERT_NE(second, nullptr);
    auto* own = second->addComponent<BikePickDrop>();
    own->dropPoint = drop;
    frames(1);
    EXPECT_EQ(own->dropPoint.get(), drop);
}

} // namespace
} // namespace vyr::test
