// How a pedestrian takes blows, bullets and cars: the points each takes off, the line between
// living and dying, the car speed that runs one over, and the stand-still and the flight that
// follow a hit it lives through.

#include "combat/AICharacterControl.h"
#include "combat/PeopleTestSupport.h"
#include "platform/kits/shooter/MeleeHitBox.h"
#include "platform/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::test {
namespace {

struct Hit {
    enum Kind { Blow, Bullet } kind;
    float amount; // a blow's damage percentage, or a bullet's points
};

struct HealthCase {
    std::string name;
    std::vector<Hit> hits;
    float healthLeft; // after every hit but the last
    bool lastKills;
};

class HitRules : public PeopleTest, public testing::WithParamInterface<HealthCase> {};

TEST_P(HitRules, EachHitTakesItsPointsAndOnlyHealthBelowZeroKills) {
    GameObject& body = standingPedestrian({0, 0, 0}).gameObject();
    const HealthCase& c = GetParam();
    for (size_t i = 0; i < c.hits.size(); ++i) {
        AICharacterControl* walker = body.getComponent<AICharacterControl>();
        ASSERT_NE(walker, nullptr) << "died before hit " << i;
        const Hit& hit = c.hits[i];
        if (hit.kind == Hit::Blow) {
            blow(fist(hit.amount), body);
        } else {
            walker->OnBulletEffect(int(hit.amount), {0, 0, 1});
            frames(1);
        }
        if (i + 2 == c.hits.size()) {
            EXPECT_FLOAT_EQ(walker->currentHealth, c.healthLeft);
        }
    }
    // The dead lose their brain at the end of the frame they die in.
    AICharacterControl* walker = body.getComponent<AICharacterControl>();
    EXPECT_EQ(walker == nullptr, c.lastKills);
    EXPECT_EQ(population->currentHumans, humansAtStart - (c.lastKills ? 1 : 0));
    if (walker) {
        EXPECT_TRUE(walker->isHitted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AICharacterControl, HitRules,
    testing::Values(
        HealthCase{
            "BlowsOfAQuarterLeaveZeroAndTheFifthKills",
            {{Hit::Blow, 25}, {Hit::Blow, 25}, {Hit::Blow, 25}, {Hit::Blow, 25}, {Hit::Blow, 25}},
            0,
            true},
        HealthCase{"ANegativePercentageDealsTen", {{Hit::Blow, -1}, {Hit::Blow, -30}}, 90, false},
        HealthCase{"ZeroPercentDealsNothing", {{Hit::Blow, 0}, {Hit::Blow, 0}}, 100, false},
        HealthCase{"TenDefaultBlowsLeaveZeroAndTheEleventhKills",
                   {{Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1},
                    {Hit::Blow, -1}},
                   0,
                   true},
        HealthCase{"OneHeavyBlowKills", {{Hit::Blow, 100.5f}}, 100, true},
        HealthCase{"ABulletOfAllTheHealthLeavesZeroAndTheNextKills",
                   {{Hit::Bullet, 100}, {Hit::Bullet, 1}},
                   0,
                   true},
        HealthCase{"BlowsAndBulletsAddUp",
                   {{Hit::Bullet, 60}, {Hit::Blow, 30}, {Hit::Blow, -1}},
                   10,
                   false}),
    [](const auto& info) { return info.param.name; });

TEST_F(PeopleTest, TheFightersOwnFistsDoNotHurtIt) {
    AICharacterControl& walker = standingPedestrian({0, 0, 0});
    MeleeHitBox& own = fist(50);
    own.transform().setParent(&walker.transform(), false);
    blow(own, walker.gameObject());
    EXPECT_FLOAT_EQ(walker.currentHealth, 100);
}

TEST_F(PeopleTest, ASecondAfterABlowItTurnsToThePlayerAndStaysTurned) {
    GameObject& player = world.createObject("Player");
    player.setTag("Player");
    player.transform().setPosition({6, 0, 0});
    GameObject* walker = place("Pedestrian", {0, 0, 0});
    ASSERT_NE(walker, nullptr);
    seconds(1);
    const Vector3 before = walker->transform().forward();
    blow(fist(10), *walker);
    seconds(0.85);
    EXPECT_TRUE(near(walker->transform().forward(), before, 0.05f)) << "turned too soon";
    seconds(0.2);
    const Vector3 toPlayer = (player.transform().position() - walker->transform().position());
    EXPECT_TRUE(near(walker->transform().forward(), Vector3{toPlayer.x, 0, toPlayer.z}.normalized(),
                     0.05f));
    seconds(0.5);
    EXPECT_TRUE(
        near(walker->transform().forward(), Vector3{toPlayer.x, 0, toPlayer.z}.normalized(), 0.05f))
        << "it stands facing the player while blocked";
}

TEST_F(PeopleTest, OtherTagsDoNotHurt) {
    AICharacterControl& walker = standingPedestrian({0, 0, 0});
    MeleeHitBox& box = fist(50);
    box.gameObject().setTag("Player");
    blow(box, walker.gameObject());
    EXPECT_FLOAT_EQ(walker.currentHealth, 100);
}

struct CarCase {
    std::string name;
    float speed; // m/s toward the pedestrian
    bool kills;
};

class RunOver : public PeopleTest, public testing::WithParamInterface<CarCase> {};

TEST_P(RunOver, OnlyACarFasterThanFiveKills) {
    GameObject& body = standingPedestrian({0, 0, 0}).gameObject();
    const float speed = GetParam().speed;
    // It starts clear of the pedestrian and meets it in about half a second, whatever its speed
    // (so the cars that kill show that the others met it too).
    car({-1.6f - speed * 0.5f, 1, 0}, {speed, 0, 0});
    seconds(1);
    const AICharacterControl* walker = body.getComponent<AICharacterControl>();
    EXPECT_EQ(walker == nullptr, GetParam().kills);
    EXPECT_EQ(population->currentHumans, humansAtStart - (GetParam().kills ? 1 : 0));
    if (walker) {
        EXPECT_FLOAT_EQ(walker->currentHealth, 100) << "a car is no blow";
    }
    EXPECT_EQ(named("Ragdoll").size(), GetParam().kills ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(AICharacterControl, RunOver,
                         testing::Values(CarCase{"AtFour", 4, false}, CarCase{"AtFive", 5, false},
                                         CarCase{"AtFivePointOne", 5.1f, true},
                                         CarCase{"AtFifteen", 15, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PeopleTest, AFastBodyThatIsNoVehicleDoesNotKill) {
    GameObject& body = standingPedestrian({0, 0, 0}).gameObject();
    GameObject& crate = car({-5, 1, 0}, {10, 0, 0});
    crate.setTag("Untagged");
    seconds(1.5);
    EXPECT_NE(body.getComponent<AICharacterControl>(), nullptr);
    EXPECT_EQ(population->currentHumans, humansAtStart);
}

// The stand-still and the flight after a hit it lives through, for two tunings.
struct FleeCase {
    std::string name;
    float blockTime;
    float coolTime;
};

class Flight : public PeopleTest, public testing::WithParamInterface<FleeCase> {};

TEST_P(Flight, AHitBlocksTheAgentThenTheCharacterRunsForTheCoolTime) {
    GameObject* walker = place("Pedestrian", {0, 0, 0});
    ASSERT_NE(walker, nullptr);
    auto& brain = *walker->getComponent<AICharacterControl>();
    brain.blockTime = GetParam().blockTime;
    brain.coolTime = GetParam().coolTime;
    auto& agent = *walker->getComponent<NavMeshAgent>();
    seconds(1);
    ASSERT_GT(agent.speed, 0);
    const float walking = agent.speed;

    blow(fist(10), *walker);
    const double hitAt = world.time().time();
    ASSERT_TRUE(brain.isHitted);
    EXPECT_FALSE(agent.enabled()) << "the agent stands still after a hit";
    ASSERT_TRUE(runUntil([&] { return agent.enabled(); }, brain.blockTime + 0.5));
    EXPECT_NEAR(world.time().time() - hitAt, brain.blockTime, 0.05);

    ASSERT_TRUE(runUntil([&] { return !brain.isHitted; }, brain.coolTime + 1)) << "fled forever";
    const double fled = world.time().time() - hitAt - brain.blockTime;
    EXPECT_GE(fled, brain.coolTime - 0.05);
    EXPECT_LE(fled, brain.coolTime + 0.5) << "a frame planning a path does not count";
    EXPECT_TRUE(brain.isCooled());
    EXPECT_FLOAT_EQ(brain.coolCounter(), 0);
    seconds(0.5);
    EXPECT_NEAR(agent.speed, walking, 1e-4f) << "back at a walk";
}

INSTANTIATE_TEST_SUITE_P(AICharacterControl, Flight,
                         testing::Values(FleeCase{"Defaults", 2, 5}, FleeCase{"Short", 0.5f, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PeopleTest, ItRunsFasterWhileFleeing) {
    GameObject* walker = place("Pedestrian", {0, 0, 0});
    ASSERT_NE(walker, nullptr);
    auto& brain = *walker->getComponent<AICharacterControl>();
    auto& agent = *walker->getComponent<NavMeshAgent>();
    seconds(1);
    const float walking = agent.speed;
    blow(fist(10), *walker);
    seconds(brain.blockTime + 0.5);
    ASSERT_TRUE(brain.isHitted);
    EXPECT_NEAR(agent.speed, 2 * walking, 1e-4f);
}

TEST_F(PeopleTest, AHitWhileBlockedStartsTheBlockAgain) {
    GameObject* walker = place("Pedestrian", {0, 0, 0});
    ASSERT_NE(walker, nullptr);
    auto& brain = *walker->getComponent<AICharacterControl>();
    auto& agent = *walker->getComponent<NavMeshAgent>();
    seconds(0.5);
    MeleeHitBox& box = fist(10);
    blow(box, *walker);
    seconds(1.5);
    blow(box, *walker);
    const double secondHit = world.time().time();
    seconds(1);
    EXPECT_FALSE(agent.enabled()) << "the first block's end does not free the second";
    ASSERT_TRUE(runUntil([&] { return agent.enabled(); }, brain.blockTime));
    EXPECT_NEAR(world.time().time() - secondHit, brain.blockTime, 0.05);
}

} // namespace
} // namespace vyr::test
