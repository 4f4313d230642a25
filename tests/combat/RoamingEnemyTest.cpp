// The armed enemies' walk between fights and the test chaser: the enemy's brain takes the walk
// over for a fight and hands it back, a car must come faster than ten to run an enemy over, and
// the chaser keeps heading for the player.

#include "combat/FreeRoamingAI.h"
#include "combat/PeopleTestSupport.h"
#include "combat/TestAi.h"
#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {
namespace {

class RoamingEnemyTest : public PeopleTest {
protected:
    // An armed enemy of the kit that walks on an agent between fights, its ragdoll a body of
    // its own held kinematic until it falls.
    GameObject& roamingEnemy(Vector3 position) {
        GameObject* enemy = place("ArmedEnemy", position);
        EXPECT_NE(enemy, nullptr);
        enemy->addComponent<NavMeshAgent>()->radius = 0.35f;
        GameObject& limb = world.createObject("Limb", &enemy->transform());
        limb.transform().setLocalPosition({0, 1, 0});
        limb.addComponent<RigidBody>()->isKinematic = true;
        limb.addComponent<BoxCollider>()->setEnabled(false);
        auto* roamer = enemy->addComponent<FreeRoamingAI>();
        roamer->playerRoot = Ref<Transform>(&limb.transform());
        frames(1);
        return *enemy;
    }
};

TEST_F(RoamingEnemyTest, ItWandersUntilAFightAndAgainAfterIt) {
    GameObject& enemy = roamingEnemy({0, 0, 0});
    auto& agent = *enemy.getComponent<NavMeshAgent>();
    seconds(3);
    EXPECT_GT((enemy.transform().position() - Vector3{0, 0, 0}).magnitude(), 1) << "it wanders";
    auto* roamer = enemy.getComponent<FreeRoamingAI>();
    roamer->roamingActive(false);
    EXPECT_FALSE(agent.enabled()) << "the brain moves it in a fight";
    const Vector3 held = enemy.transform().position();
    seconds(1);
    EXPECT_TRUE(near(enemy.transform().position(), held, 0.05f));
    roamer->roamingActive(true);
    EXPECT_TRUE(agent.enabled());
}

struct EnemyCarCase {
    std::string name;
    float speed;
    bool kills;
};

class EnemyRunOver : public RoamingEnemyTest, public testing::WithParamInterface<EnemyCarCase> {};

TEST_P(EnemyRunOver, OnlyACarFasterThanTenThrowsItDown) {
    GameObject& enemy = roamingEnemy({0, 0, 0});
    enemy.getComponent<NavMeshAgent>()->isStopped = true;
    const float speed = GetParam().speed;
    car({-1.6f - speed * 0.3f, 1, 0}, {speed, 0, 0});
    seconds(1);
    const bool down = enemy.getComponent<FreeRoamingAI>()->isDead();
    EXPECT_EQ(down, GetParam().kills);
    EXPECT_EQ(enemy.getComponent<NavMeshAgent>() == nullptr, GetParam().kills);
    EXPECT_EQ(!enemy.transform().find("Limb")->gameObject().getComponent<RigidBody>()->isKinematic,
              GetParam().kills)
        << "the ragdoll falls only for a kill";
    EXPECT_EQ(enemy.transform().find("Limb")->gameObject().getComponent<BoxCollider>()->enabled(),
              GetParam().kills);
    const std::string path = enemy.path();
    seconds(9.5);
    EXPECT_EQ(world.find(path) == nullptr, GetParam().kills) << "removed ten seconds later";
}

INSTANTIATE_TEST_SUITE_P(
    FreeRoamingAI, EnemyRunOver,
    testing::Values(EnemyCarCase{"AtSevenEvenThoughItKillsAPedestrian", 7, false},
                    EnemyCarCase{"AtTen", 10, false}, EnemyCarCase{"AtTenPointFive", 10.5f, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(PeopleTest, TheTestChaserHeadsForThePlayer) {
    GameObject& player = world.createObject("Player");
    player.setTag("Player");
    player.transform().setPosition({12, 0, 5});
    GameObject& chaser = world.createObject("Chaser");
    chaser.addComponent<NavMeshAgent>();
    chaser.addComponent<TestAi>();
    seconds(5);
    EXPECT_TRUE(near(chaser.transform().position(), {12, 0, 5}, 0.6f));
    player.transform().setPosition({-10, 0, -8});
    seconds(8);
    EXPECT_TRUE(near(chaser.transform().position(), {-10, 0, -8}, 0.6f)) << "it follows";
}

} // namespace
} // namespace vyr::test
