#include "platform/kits/traffic/Despawner.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/traffic/PopulationCounter.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {
namespace {

// The game's population manager: counts what it is given back.
class FakePopulation : public PopulationCounter {
public:
    Transform* player = nullptr;
    // Both counters start at 5, so a missed or doubled decrement shows as 5 or 3 instead of 4.
    int humans = 5;
    int vehicles = 5;
    Transform* populationCentre() const override { return player; }
    void decreaseHumans() override { --humans; }
    void decreaseVehicles() override { --vehicles; }
};

class DespawnerTest : public testing::Test, public TestWorld {
protected:
    DespawnerTest() {
        GameObject& p = world.createObject("Player");
        population.player = &p.transform();
        camera = world.createObject("Camera").addComponent<Camera>();
    }

    // A spawned member `distance` metres ahead of the player along +z; its despawner removes
    // `root` (the member itself when null).
    Despawner& member(float distance, GameObject* root = nullptr) {
        GameObject& m = world.createObject("Member", nullptr, false);
        m.transform().setPosition({0, 0, distance});
        auto* body = m.addComponent<MeshRenderer>();
        body->setMeshName("Cube");
        auto* d = m.addComponent<Despawner>();
        d->myRoot = root ? root : &m;
        d->myBody = body;
        world.release(m);
        return *d;
    }

    RenderSystem render{world};
    FakePopulation population;
    Camera* camera = nullptr;
};

struct DespawnCase {
    const char* name;
    float distance;
    bool seen;    // the camera looks at the member
    bool manager; // the game's population manager is there
    bool player;  // and has a player
    bool human;
    bool vehicle;
    bool removed;
};

// The staying rows each change one condition of the first row: distance 100 or 150, in sight, no
// manager, or no player. Since 150 stays and 200 goes, the clear distance itself must not count as
// far.
const DespawnCase despawnCases[] = {
    {.name = "AFarUnseenCarGoesAndGivesBackAVehicle",
     .distance = 200,
     .seen = false,
     .manager = true,
     .player = true,
     .human = false,
     .vehicle = true,
     .removed = true},
    {.name = "AFarUnseenPedestrianGivesBackAHuman",
     .distance = 200,
     .seen = false,
     .manager = true,
     .player = true,
     .human = true,
     .vehicle = false,
     .removed = true},
    {.name = "AMemberOfNeitherKindGoesWithoutCounting",
     .distance = 200,
     .seen = false,
     .manager = true,
     .player = true,
     .human = false,
     .vehicle = false,
     .removed = true},
    {.name = "ANearMemberStays",
     .distance = 100,
     .seen = false,
     .manager = true,
     .player = true,
     .human = false,
     .vehicle = true,
     .removed = false},
    {.name = "AtExactlyTheClearDistanceItStays",
     .distance = 150,
     .seen = false,
     .manager = true,
     .player = true,
     .human = false,
     .vehicle = true,
     .removed = false},
    {.name = "AFarMemberInSightStays",
     .distance = 200,
     .seen = true,
     .manager = true,
     .player = true,
     .human = false,
     .vehicle = true,
     .removed = false},
    {.name = "WithoutAPopulationManagerNothingGoes",
     .distance = 200,
     .seen = false,
     .manager = false,
     .player = true,
     .human = false,
     .vehicle = true,
     .removed = false},
    {.name = "WithoutAPlayerNothingGoes",
     .distance = 200,
     .seen = false,
     .manager = true,
     .player = false,
     .human = false,
     .vehicle = true,
     .removed = false},
};

class DespawnRule : public DespawnerTest, public testing::WithParamInterface<DespawnCase> {};

TEST_P(DespawnRule, AMemberGoesOnlyWhenFarAndUnseen) {
    const DespawnCase& k = GetParam();
    // The member stands along +z, so yaw 0 faces it and yaw 180 turns the camera's back to it.
    camera->transform().setRotation(Quaternion::euler(0, k.seen ? 0 : 180, 0));
    if (k.manager)
        world.services().set<PopulationCounter>(&population);
    if (!k.player)
        population.player = nullptr;
    Despawner& d = member(k.distance);
    d.human = k.human;
    d.vehicle = k.vehicle;
    frames(3);
    // From here d may refer to a destroyed component, so only the world and the counters are read.
    EXPECT_EQ(world.find("Member") == nullptr, k.removed);
    // The bracket is 1 only for a removed human, giving 5 - 1 = 4; otherwise the count stays 5.
    EXPECT_EQ(population.humans, 5 - (k.removed && k.human));
    EXPECT_EQ(population.vehicles, 5 - (k.removed && k.vehicle));
}

INSTANTIATE_TEST_SUITE_P(Despawner, DespawnRule, testing::ValuesIn(despawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DespawnerTest, ARootRemovedLaterIsCountedOffOnce) {
    world.services().set<PopulationCounter>(&population);
    camera->transform().setRotation(Quaternion::euler(0, 180, 0));
    GameObject& car = world.createObject("Car");
    // The car keeps its default position, as the player does, while the member is 200 m away; the
    // distance that counts is therefore the member's, not the root's.
    Despawner& d = member(200, &car);
    d.vehicle = true;
    // The member outlives its root, so the extra frames give its despawner the chance to count the
    // car again; the total must still be 4.
    frames(5);
    EXPECT_EQ(world.find("Car"), nullptr);
    EXPECT_NE(world.find("Member"), nullptr) << "only the root named goes";
    EXPECT_EQ(population.vehicles, 4);
    EXPECT_TRUE(d.removed());
}

TEST_F(DespawnerTest, WithoutItsRendererAMemberIsNeverJudgedUnseenAndStays) {
    world.services().set<PopulationCounter>(&population);
    camera->transform().setRotation(Quaternion::euler(0, 180, 0));
    Despawner& d = member(200);
    d.vehicle = true;
    // Cleared before the first frame, so the despawner has no renderer to judge by, although
    // distance and camera would otherwise allow removal.
    d.myBody = nullptr;
    frames(5);
    EXPECT_NE(world.find("Member"), nullptr);
    EXPECT_EQ(population.vehicles, 5);
}

} // namespace
} // namespace vyr::test
