// The armed enemies' walk between fights and the test chaser, on the shipped armed enemy: it
// walks the mesh facing its way, its brain takes the walk over for a fight and hands it back, a
// shot enemy walks no more, a car must come faster than ten to throw it down as a jointed
// ragdoll, and the chaser keeps heading for the player.

#include "combat/FreeRoamingAI.h"
#include "combat/PeopleTestSupport.h"
#include "combat/TestAi.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "support/Near.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vyr::test {
namespace {

class RoamingEnemyTest : public PeopleTest {
protected:
    GameObject& roamingEnemy(Vector3 position) {
        GameObject* enemy = place("ArmedEnemy", position);
        EXPECT_NE(enemy, nullptr);
        frames(1);
        return *enemy;
    }
    // Someone for the enemy to fight, standing still where it is put.
    GameObject& target(Vector3 position) {
        GameObject& o = world.createObject("Player");
        o.setTag("Player");
        o.transform().setPosition(position);
        return o;
    }
    static std::vector<RigidBody*> ragdoll(GameObject& enemy) {
        std::vector<RigidBody*> bodies;
        enemy.transform().find("Body")->gameObject().getComponentsInChildren(bodies, true);
        return bodies;
    }
    static Vector3 flat(Vector3 v) { return {v.x, 0, v.z}; }
};

TEST_F(RoamingEnemyTest, ItWalksTheMeshFacingItsWayUntilAFightAndAgainAfterIt) {
    GameObject& enemy = roamingEnemy({0, 0, 0});
    auto& agent = *enemy.getComponent<NavMeshAgent>();
    seconds(3);
    EXPECT_GT((enemy.transform().position() - Vector3{0, 0, 0}).magnitude(), 1) << "it wanders";
    EXPECT_NEAR(enemy.transform().position().y, 0, 0.1) << "on the ground";
    ASSERT_GT(agent.velocity().magnitude(), 0.5f);
    EXPECT_LT(Vector3::angle(flat(enemy.transform().forward()), flat(agent.velocity())), 20)
        << "the controller turns it toward its walk";

    // Noticed but beyond the pistol's 12 m (held there until the brain finds the player): the
    // brain walks it closer through the controller.
    agent.isStopped = true;
    GameObject& player = target(enemy.transform().position() + Vector3{14, 0, 0});
    seconds(2);
    ASSERT_TRUE(enemy.getComponent<ShooterEnemy>()->isEngaged());
    EXPECT_FALSE(agent.enabled()) << "the brain moves it in a fight";
    EXPECT_LT(flat(player.transform().position() - enemy.transform().position()).magnitude(), 13)
        << "the controller moves it again";
    agent.isStopped = false;

    player.transform().setPosition(enemy.transform().position() + Vector3{30, 0, 0});
    frames(2);
    ASSERT_FALSE(enemy.getComponent<ShooterEnemy>()->isEngaged());
    EXPECT_TRUE(agent.enabled());
    const Vector3 handed = enemy.transform().position();
    seconds(3);
    EXPECT_GT((enemy.transform().position() - handed).magnitude(), 1) << "it wanders again";
}

struct ShotDeadCase {
    std::string name;
    bool inAFight;
};

class ShotDead : public RoamingEnemyTest, public testing::WithParamInterface<ShotDeadCase> {};

// The brain hands the walk back as its enemy dies in a fight, and never took it from one shot
// from afar: either way the body stays where it fell.
TEST_P(ShotDead, AShotEnemyRoamsNoMore) {
    GameObject& enemy = roamingEnemy({0, 0, 0});
    seconds(1);
    if (GetParam().inAFight) {
        target(enemy.transform().position() + Vector3{6, 0, 0});
        seconds(1);
        ASSERT_TRUE(enemy.getComponent<ShooterEnemy>()->isEngaged());
    }
    enemy.getComponent<CharacterHealth>()->TakeDamage(1000);
    frames(1);
    const Vector3 fell = enemy.transform().position();
    seconds(3);
    EXPECT_TRUE(near(enemy.transform().position(), fell, 0.05f));
    EXPECT_FALSE(enemy.getComponent<NavMeshAgent>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(FreeRoamingAI, ShotDead,
                         testing::Values(ShotDeadCase{"WhileWalking", false},
                                         ShotDeadCase{"InAFight", true}),
                         [](const auto& info) { return info.param.name; });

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
    const bool kills = GetParam().kills;
    EXPECT_EQ(enemy.getComponent<FreeRoamingAI>()->isDead(), kills);
    EXPECT_EQ(enemy.getComponent<NavMeshAgent>() == nullptr, kills);
    const std::vector<RigidBody*> parts = ragdoll(enemy);
    ASSERT_EQ(parts.size(), 4u) << "legs, torso, head, gun arm";
    for (const RigidBody* part : parts) {
        EXPECT_EQ(!part->isKinematic, kills) << part->gameObject().name();
        EXPECT_EQ(part->getComponent<Collider>()->enabled(), kills) << part->gameObject().name();
    }
    const std::string path = enemy.path();
    const Transform& torso = *enemy.transform().find("Body/Torso");
    const Transform& head = *enemy.transform().find("Body/Head");
    const float stoodAtX = torso.position().x;
    float fastest = 0;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        for (const RigidBody* part : parts)
            fastest = std::max(fastest, part->velocity().magnitude());
    }
    if (kills) {
        EXPECT_LT(torso.position().y, 0.6f) << "thrown down";
        EXPECT_GT(torso.position().x - stoodAtX, 1) << "along the car's way";
        EXPECT_LE(fastest, speed * 1.05f) << "never faster than the car that threw it";
        EXPECT_LT((head.position() - torso.position()).magnitude(), 0.8f)
            << "the head stays on the body's joint";
    } else {
        EXPECT_NEAR(torso.position().y, 1.05f, 0.05f) << "still standing";
    }
    seconds(7.5f);
    EXPECT_EQ(world.find(path) == nullptr, kills) << "removed ten seconds later";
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
