/*
 * Damages, revives and re-limits one character, counting in deaths how often the died event fires.
 * The event marks the passage from alive to dead, so further damage to a dead character must not
 * raise it again until Revive.
 */
#include "kits/shooter/ShooterTestSupport.h"

#include "platform/kits/shooter/CharacterHealth.h"

#include <limits>

namespace vyr::test {
namespace {

class CharacterHealthTest : public ShooterTest {
protected:
    void SetUp() override {
        health = character("Hero", {0, 0, 0}).getComponent<CharacterHealth>();
        health->died.subscribe([this](CharacterHealth&) { ++deaths; });
    }
    CharacterHealth* health = nullptr;
    int deaths = 0;
};

TEST_F(CharacterHealthTest, TheDeathHookFiresOnceWhenHealthFirstReachesZero) {
    // Also cuts current health from 100 to 30, so the third blow of 10 is the fatal one.
    health->SetMaxHealth(30);
    health->TakeDamage(10);
    health->TakeDamage(10);
    EXPECT_FLOAT_EQ(health->currentHealth(), 10);
    EXPECT_EQ(deaths, 0);

    health->TakeDamage(10);
    EXPECT_FLOAT_EQ(health->currentHealth(), 0);
    EXPECT_TRUE(health->isDead());
    EXPECT_EQ(deaths, 1);

    health->TakeDamage(10);
    health->TakeDamage(50);
    EXPECT_EQ(deaths, 1);
}

TEST_F(CharacterHealthTest, DamageThatIsNotANumberLeavesHealthAsItWas) {
    // Subtracting NaN would make health NaN, which compares false with everything, so the
    // character could never die. The full blow afterwards shows that it still can.
    health->TakeDamage(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(health->currentHealth(), 100);
    health->TakeDamage(100);
    EXPECT_EQ(deaths, 1);
}

TEST_F(CharacterHealthTest, ALowerMaximumCutsHealthAndAHigherOneLeavesIt) {
    health->SetMaxHealth(30);
    EXPECT_FLOAT_EQ(health->currentHealth(), 30);
    health->SetMaxHealth(200);
    EXPECT_FLOAT_EQ(health->currentHealth(), 30);
    EXPECT_FLOAT_EQ(health->maxHealth, 200);
}

TEST_F(CharacterHealthTest, ARevivedCharacterCanDieAgain) {
    // More than the full 100, and still one death; the blow after Revive makes two.
    health->TakeDamage(150);
    health->Revive();
    EXPECT_FALSE(health->isDead());
    EXPECT_FLOAT_EQ(health->currentHealth(), 100);
    health->TakeDamage(100);
    EXPECT_EQ(deaths, 2);
}

} // namespace
} // namespace vyr::test
