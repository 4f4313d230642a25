/*
 * Checks when an enemy engages the player, how it keeps its distance and shoots, and how it stops.
 * The fixture builds an armed enemy, and each test that needs a target adds a "Player" character
 * at a chosen distance, then runs the clock. A recorder in place of the roaming component shows
 * when control is taken from it and given back. Deaths are counted through the enemy's own event
 * and through the one shared by all enemies.
 */
#include "kits/shooter/ShooterTestSupport.h"

#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/EnemyRoaming.h"
#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/WeaponManager.h"

namespace vyr::test {
namespace {

// Stands in for the game's roaming component: writes down when it may walk the enemy.
class RoamingRecorder : public Component, public EnemyRoaming {
public:
    // Kept in order, so a test can tell a single handover from repeated calls: {false, true} is
    // one fight from start to end.
    std::vector<bool> calls;
    void roamingActive(bool active) override { calls.push_back(active); }
};

// An enemy with a gun at the origin facing +z, and the player somewhere in front of it.
class ShooterEnemyTest : public ShooterTest {
protected:
    void SetUp() override {
        ground();
        GameObject& e = character("Gangster", {0, 0.02f, 0});
        e.setTag("Enemy");
        roaming = e.addComponent<RoamingRecorder>();
        e.addComponent<ThirdPersonController>();
        weapons = e.addComponent<WeaponManager>();
        enemy = e.addComponent<ShooterEnemy>();
        health = e.getComponent<CharacterHealth>();
        GameObject& gunObject = world.createObject("Gun", &e.transform());
        gunObject.transform().setLocalPosition({0, 1.2f, 0.5f});
        gun = gunObject.addComponent<ShooterWeapon>();
        weapons->setRightHandShooterWeapon(&gunObject);
        enemy->died.subscribe([this](ShooterEnemy&) { ++deaths; });
        // This event is reached through the class and not through the enemy, so it outlives the
        // test's world. Its handler holds a pointer to this fixture and would be called on a
        // destroyed object if TearDown() did not remove it.
        anyDeathSubscription =
            ShooterEnemy::anyEnemyDied().subscribe([this](ShooterEnemy&) { ++anyDeaths; });
    }
    void TearDown() override { ShooterEnemy::anyEnemyDied().unsubscribe(anyDeathSubscription); }

    RoamingRecorder* roaming = nullptr;
    WeaponManager* weapons = nullptr;
    ShooterEnemy* enemy = nullptr;
    CharacterHealth* health = nullptr;
    ShooterWeapon* gun = nullptr;
    int deaths = 0;
    int anyDeaths = 0;
    SubscriptionId anyDeathSubscription = 0;
};

// Blows of 60 and 40 bring 100 to exactly 0, which already counts as dead. The third blow strikes
// a dead enemy and must not raise the events again, nor may the frames that follow.
TEST_F(ShooterEnemyTest, TheDeathEventFiresOnceWhenHealthFirstReachesZero) {
    health->TakeDamage(60);
    EXPECT_FALSE(enemy->isDead());
    health->TakeDamage(40);
    EXPECT_TRUE(enemy->isDead());
    health->TakeDamage(40);
    frames(10);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(anyDeaths, 1);
}

// An enemy that does not engage must not call its roamer at all, not even to say that it may walk.
TEST_F(ShooterEnemyTest, APlayerOutOfRangeIsLeftAloneAndTheRoamerKeepsTheEnemy) {
    character("Player", {0, 0.02f, 30}).setTag("Player");
    seconds(2);
    EXPECT_FALSE(enemy->isEngaged());
    EXPECT_EQ(gun->shotsFired(), 0);
    EXPECT_TRUE(roaming->calls.empty());
}

TEST_F(ShooterEnemyTest, APlayerInRangeIsFacedAndShotAfterTheReactionTime) {
    // The player stands 45 degrees off the enemy's facing and about 8.5 m away, so the enemy has
    // to turn before it can face them. A plain character has no input component and stays where it
    // is put.
    GameObject& player = character("Player", {6, 0.02f, 6});
    player.setTag("Player");
    frames(2);
    EXPECT_TRUE(enemy->isEngaged());
    EXPECT_EQ(roaming->calls, std::vector<bool>{false});
    // Two frames, about 0.03 s, have already passed, so this stops roughly 0.07 s short of the
    // reaction time.
    seconds(enemy->reactionTime - 0.1f);
    EXPECT_EQ(gun->shotsFired(), 0);
    seconds(1);
    EXPECT_GT(gun->shotsFired(), 0);
    // Measured after the shooting, since the enemy may have moved, and flattened so that a height
    // difference does not add to the angle.
    const Vector3 toPlayer = (player.transform().position() - enemy->transform().position());
    EXPECT_LT(Vector3::angle(enemy->transform().forward(), {toPlayer.x, 0, toPlayer.z}), 5);
}

TEST_F(ShooterEnemyTest, WithAGunItBacksOffToItsDistanceAndWithoutOneItClosesIn) {
    GameObject& player = character("Player", {0, 0.02f, 3});
    player.setTag("Player");
    seconds(2);
    // Reads both positions at each call, so it can be used before and after the weapon is dropped.
    auto gap = [&] {
        return Vector3::distance(player.transform().position(), enemy->transform().position());
    };
    EXPECT_GT(gap(), enemy->keepDistance - 0.3f);

    // Only the weapon changes here; the same enemy and player go on from where they stand.
    weapons->dropWeapon();
    seconds(3);
    EXPECT_LT(gap(), enemy->meleeRange + 0.2f);
}

TEST_F(ShooterEnemyTest, ADeadTargetEndsTheFightAndHandsTheEnemyBackToItsRoamer) {
    GameObject& player = character("Player", {0, 0.02f, 8});
    player.setTag("Player");
    seconds(1);
    ASSERT_TRUE(enemy->isEngaged());
    player.getComponent<CharacterHealth>()->TakeDamage(1000);
    // One frame is enough for the enemy to notice the death, let go and tell its roamer.
    frames(1);
    EXPECT_FALSE(enemy->isEngaged());
    EXPECT_EQ(roaming->calls, (std::vector<bool>{false, true}));
    // The count is taken after the fight has ended and must then stand still for a second.
    const int fired = gun->shotsFired();
    seconds(1);
    EXPECT_EQ(gun->shotsFired(), fired);
}

} // namespace
} // namespace vyr::test
