/*
 * Swings a boxer's fist at a dummy and measures the health lost. Attack starts a swing, the hit
 * box goes live after hitDelay, stays live for hitDuration, and another swing is accepted once the
 * cooldown has passed. The tests advance simulated time with seconds() and look at the hit box and
 * the dummy between those stages.
 */
#include "kits/shooter/ShooterTestSupport.h"

#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/MeleeHitBox.h"
#include "platform/kits/shooter/MeleeWeapon.h"
#include "platform/physics/SphereCollider.h"

namespace vyr::test {
namespace {

// A boxer whose fist reaches 0.95 m in front of it (overlapping its own body), facing a dummy close
// enough to be hit.
class MeleeTest : public ShooterTest {
protected:
    void SetUp() override {
        GameObject& boxer = character("Boxer", {0, 0, 0});
        fistsOwner = &boxer;
        GameObject& fist = world.createObject("Fist", &boxer.transform(), false);
        // The hit box hurts only while its object carries this tag; a test below removes it to
        // show that.
        fist.setTag("Ignore Ragdoll");
        fist.transform().setLocalPosition({0, 1.2f, 0.6f});
        fist.addComponent<SphereCollider>()->radius = 0.35f;
        fist.getComponent<SphereCollider>()->isTrigger = true;
        box = fist.addComponent<MeleeHitBox>();
        fists = boxer.addComponent<MeleeWeapon>();
        world.release(fist);
        // Hit boxes are found when the weapon wakes; the fist was built after it.
        fists->hitBoxes = {box};
        dummy = character("Dummy", {0, 0, 1.3f}).getComponent<CharacterHealth>();
        frames(2);
    }
    float dummyLoss() const { return dummy->maxHealth - dummy->currentHealth(); }

    GameObject* fistsOwner = nullptr;
    MeleeHitBox* box = nullptr;
    MeleeWeapon* fists = nullptr;
    CharacterHealth* dummy = nullptr;
};

struct PercentageCase {
    const char* name;
    float percentage;
    float loss; // the dummy's default is 10
};

// Inherits the boxer and dummy from MeleeTest and adds the table row as the parameter, so each row
// runs in a new scene.
class MeleeDamageTest : public MeleeTest, public testing::WithParamInterface<PercentageCase> {};

// The names become part of the test names, so they may hold only letters, digits and underscores.
const PercentageCase percentageCases[] = {
    {.name = "APositivePercentageIsTheDamage", .percentage = 25, .loss = 25},
    {.name = "ZeroDealsNothing", .percentage = 0, .loss = 0},
    {.name = "ANegativePercentageUsesTheTargetsDefault", .percentage = -1, .loss = 10},
};

TEST_P(MeleeDamageTest, OneSwingHurtsTheTargetOnceByTheHitBoxsPercentage) {
    box->damagePercentage = GetParam().percentage;
    ASSERT_TRUE(fists->Attack());
    // Long enough for the whole swing, so a box that hurt the dummy on each frame of contact would
    // show as a larger loss.
    seconds(1);
    EXPECT_FLOAT_EQ(dummyLoss(), GetParam().loss);
    EXPECT_FLOAT_EQ(fistsOwner->getComponent<CharacterHealth>()->currentHealth(), 100)
        << "the boxer's own fist overlaps its body";
}

INSTANTIATE_TEST_SUITE_P(Percentages, MeleeDamageTest, testing::ValuesIn(percentageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeleeTest, TheHitBoxIsLiveOnlyDuringTheBlowAndSwingsWaitForTheCooldown) {
    box->damagePercentage = 5;
    EXPECT_FALSE(box->isActive());
    ASSERT_TRUE(fists->Attack());
    EXPECT_FALSE(fists->Attack()) << "a second swing during the first";
    // The extra 0.05 s lands inside the live period. It carries over into the next wait, which
    // therefore ends 0.05 s after the box has closed.
    seconds(fists->hitDelay + 0.05f);
    EXPECT_TRUE(box->isActive());
    seconds(fists->hitDuration);
    EXPECT_FALSE(box->isActive());
    seconds(fists->cooldown);
    ASSERT_TRUE(fists->Attack());
    seconds(1);
    // Two swings at 5 each. The refused Attack adds neither damage nor a swing to the count.
    EXPECT_FLOAT_EQ(dummyLoss(), 10);
    EXPECT_EQ(fists->swingCount(), 2);
}

TEST_F(MeleeTest, ABoxWithoutTheHitTagHurtsNobody) {
    box->gameObject().setTag("Untagged");
    box->damagePercentage = 25;
    fists->Attack();
    seconds(1);
    EXPECT_FLOAT_EQ(dummyLoss(), 0);
}

TEST_F(MeleeTest, AWeaponPutAwayMidSwingLeavesNoLiveHitBox) {
    fists->Attack();
    seconds(fists->hitDelay + 0.05f);
    ASSERT_TRUE(box->isActive());
    // Disabling has to close the box at once, as no time passes before the check. The second that
    // follows shows that the interrupted swing doesn't open it again.
    fists->setEnabled(false);
    EXPECT_FALSE(box->isActive());
    seconds(1);
    EXPECT_FALSE(box->isActive());
}

} // namespace
} // namespace vyr::test
