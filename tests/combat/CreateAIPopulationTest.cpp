#include "combat/SpawnerTestSupport.h"

#include "platform/kits/traffic/Despawner.h"
#include "platform/kits/traffic/TrafficDriver.h"

#include <algorithm>

namespace vyr::test {
namespace {

struct FactorCase {
    const char* name;
    float factor;
};

const FactorCase factorCases[] = {
    {"None", 0}, {"Half", 0.5f}, {"Once", 1}, {"TwiceAndAHalf", 2.5f}, {"Ten", 10},
};

class PopulationLimits : public SpawnerTest, public testing::WithParamInterface<FactorCase> {
protected:
    FactorGuard guard;
};

// Every frame of a busy minute, with members made and removed all the time: no count passes
// its limit, and the counts are exactly the members alive (police are never given back).
TEST_P(PopulationLimits, NoCountEverPassesItsLimitAndTheCountsAreTheLiveMembers) {
    const float factor = GetParam().factor;
    manager->maxVehicles = 2;
    manager->maxHumans = 3;
    PopulationCounter::requestedFactor = factor;
    wakePopulation();
    spawner->InstantiateTime = 0;
    spawner->offsetDistance = 0.5f;
    spawner->ActivatePoliceMan(1);
    spawner->ActivatePoliceVehicle(1);
    const int maxVehicles = mathf::roundToInt(2 * factor),
              maxHumans = mathf::roundToInt(3 * factor);
    EXPECT_EQ(manager->maxVehicles, maxVehicles);
    EXPECT_EQ(manager->maxHumans, maxHumans);
    EXPECT_EQ(manager->maxPoliceMan, mathf::roundToInt(factor));
    EXPECT_EQ(manager->maxPoliceVehicle, mathf::roundToInt(factor));
    // A field of nodes behind the camera from 60 to 210 m out: near ones keep their cars, far
    // ones lose them to the despawner at once, so the crowd is made and removed over and over.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 6; ++j)
            node(-60 + 17.0f * float(i), -(60 + 30.0f * float(j)));
    int mostVehicles = 0, mostHumans = 0;
    for (int f = 0; f < 3600; ++f) {
        frames(1);
        ASSERT_LE(manager->currentVehicles, manager->maxVehicles) << "frame " << f;
        ASSERT_LE(manager->currentHumans, manager->maxHumans) << "frame " << f;
        ASSERT_LE(manager->currentPoliceMan, manager->maxPoliceMan) << "frame " << f;
        ASSERT_LE(manager->currentPoliceVehicle, manager->maxPoliceVehicle) << "frame " << f;
        ASSERT_EQ(live("AIVehicle"), manager->currentVehicles) << "frame " << f;
        ASSERT_EQ(live("Spawn Person"), manager->currentHumans + manager->currentPoliceMan)
            << "frame " << f;
        ASSERT_LE(live("AIPoliceVehicle"), manager->currentPoliceVehicle) << "frame " << f;
        mostVehicles = std::max(mostVehicles, manager->currentVehicles);
        mostHumans = std::max(mostHumans, manager->currentHumans);
    }
    EXPECT_EQ(mostVehicles, maxVehicles) << "the traffic reached its limit";
    EXPECT_EQ(mostHumans, maxHumans) << "the pedestrians reached theirs";
    EXPECT_TRUE(log.problems().empty()) << log.problems().front();
}

INSTANTIATE_TEST_SUITE_P(CreateAI, PopulationLimits, testing::ValuesIn(factorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A member's place comes back once, whichever way it goes first: removed far away, killed, or a
// used car taken away by the game.
enum class Exit { Despawn, Die, RemoveLater };

struct ReleaseCase {
    const char* name;
    bool car;
    std::vector<Exit> exits;
    int given; // places given back
};

const ReleaseCase releaseCases[] = {
    {"ADeadPedestrian", false, {Exit::Die}, 1},
    {"APedestrianKilledThenFarAway", false, {Exit::Die, Exit::Despawn}, 1},
    {"APedestrianFarAwayThenKilledOnItsWayOut", false, {Exit::Despawn, Exit::Die}, 1},
    {"APedestrianKilledTwice", false, {Exit::Die, Exit::Die}, 1},
    {"ACarRemovedFarAway", true, {Exit::Despawn}, 1},
    {"AUsedCarTakenAwayThenFarAway", true, {Exit::RemoveLater, Exit::Despawn}, 1},
    {"ACarFarAwayThenTakenAway", true, {Exit::Despawn, Exit::RemoveLater}, 1},
    {"AWreckedCarThenTakenAway", true, {Exit::Die, Exit::RemoveLater}, 1},
};

class SlotRelease : public SpawnerTest, public testing::WithParamInterface<ReleaseCase> {};

TEST_P(SlotRelease, APlaceIsGivenBackExactlyOnce) {
    const ReleaseCase& c = GetParam();
    wakePopulation();
    spawner->createHumans = spawner->createVehicles = false;
    GameObject* member = nullptr;
    if (c.car) {
        spawner->InstantiateVehicle(node(0, -100));
        member = spawner->AiVehicleCreated();
    } else {
        ASSERT_TRUE(runUntil([&] {
            spawner->CeateAIHuman(*manager->humansPrefabs[0].get());
            return manager->currentHumans == 1;
        }));
        member = first("Spawn Person");
        // Behind the camera, where the despawner may take it.
        member->transform().setPosition({0, 0, -100});
    }
    ASSERT_NE(member, nullptr);
    const int before = manager->currentHumans + manager->currentVehicles;
    frames(2);
    Ref<GameObject> held = member;
    for (Exit e : c.exits) {
        if (!held)
            break;
        if (e == Exit::Despawn) {
            player->transform().setPosition({0, 0, 300});
            frames(2);
            player->transform().setPosition({0, 0, 0});
        } else if (e == Exit::Die) {
            // What the death path does: the place back, the body gone a little later.
            AIContoller::releaseMember(*held);
            world.destroy(*held, 0.5f);
        } else {
            AIContoller::removeVehicleLater(*held, 1);
        }
    }
    player->transform().setPosition({0, 0, 300});
    seconds(2);
    EXPECT_FALSE(held) << "the member is gone";
    EXPECT_EQ(manager->currentHumans + manager->currentVehicles, before - c.given);
}

INSTANTIATE_TEST_SUITE_P(CreateAI, SlotRelease, testing::ValuesIn(releaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Police hold no place that anything gives back: their despawners count nothing, whatever the
// template says, and the city's own cars hold none either.
TEST_F(SpawnerTest, PoliceAndUnspawnedCarsGiveBackNothing) {
    wakePopulation();
    spawner->createHumans = spawner->createVehicles = false;
    spawner->ActivatePoliceVehicle(2);
    spawner->InstantiatePoliceVehicle(node(0, -200));
    GameObject* police = spawner->AiVehicleCreated();
    ASSERT_NE(police, nullptr);
    const Despawner* d = police->getComponent<Despawner>();
    EXPECT_FALSE(d->vehicle || d->human) << "the template's vehicle flag is the traffic's";
    manager->currentVehicles = 4;
    EXPECT_TRUE(AIContoller::releaseMember(*police));
    EXPECT_EQ(manager->currentVehicles, 4);
    EXPECT_EQ(manager->currentPoliceVehicle, 1);
    GameObject& stranger = world.createObject("Stranger");
    EXPECT_FALSE(AIContoller::releaseMember(stranger)) << "never spawned, holds no place";
    EXPECT_EQ(manager->currentVehicles, 4);
}

// The switches: police stay off until switched on, the limits follow the switch (and the
// factor), and switching off removes the police cars but leaves the counts.
TEST_F(SpawnerTest, PoliceComeOnlyWhenSwitchedOnAndTheirCarsGoWhenSwitchedOff) {
    FactorGuard guard;
    PopulationCounter::requestedFactor = 2;
    wakePopulation();
    spawner->InstantiateTime = 0;
    manager->humansPrefabs.clear();
    // Within the despawner's reach, so what is made stays: the first node is in both bands, the
    // second only in the traffic's.
    RoadNode& bothBands = node(0, -120);
    node(60, -80);
    frames(120);
    EXPECT_FALSE(spawner->isPolice);
    EXPECT_EQ(manager->currentPoliceVehicle + manager->currentPoliceMan, 0);
    spawner->InstantiatePoliceVehicle(bothBands);
    EXPECT_EQ(manager->currentPoliceVehicle, 0) << "no police car while they are off";

    spawner->ActivatePoliceVehicle(1);
    spawner->ActivatePoliceMan(3);
    EXPECT_TRUE(spawner->isPolice && spawner->isPoliceVehicle && spawner->isPoliceMan);
    EXPECT_EQ(manager->maxPoliceVehicle, 2);
    EXPECT_EQ(manager->maxPoliceMan, 6);
    ASSERT_TRUE(runUntil([&] { return manager->currentPoliceVehicle == 2; }));

    spawner->DeactivatePolice();
    frames(1);
    EXPECT_FALSE(spawner->isPolice || spawner->isPoliceVehicle || spawner->isPoliceMan);
    EXPECT_EQ(live("AIPoliceVehicle"), 0);
    EXPECT_GT(live("AIVehicle"), 0) << "traffic stays";
    EXPECT_EQ(manager->currentPoliceVehicle, 2) << "the counts are left as they were";
    const int officers = manager->currentPoliceMan;
    frames(120);
    EXPECT_EQ(live("AIPoliceVehicle"), 0);
    EXPECT_EQ(manager->currentPoliceMan, officers);
}

} // namespace
} // namespace vyr::test
