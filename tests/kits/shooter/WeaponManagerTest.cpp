/*
 * Checks which weapon a character holds, how it is carried and dropped, and how the attack button
 * and the trigger turn into swings and shots. The manager has a slot for a gun and one for a melee
 * weapon, with the fists used when neither is filled. The fixture supplies one object for each
 * slot, and the tests hand them over, clear them or switch them off. The fire rate tests leave the
 * manager out and hold the trigger of a lone gun.
 */
#include "kits/shooter/ShooterTestSupport.h"

#include "platform/kits/shooter/MeleeWeapon.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/kits/shooter/WeaponManager.h"

namespace vyr::test {
namespace {

class WeaponManagerTest : public ShooterTest {
protected:
    void SetUp() override {
        GameObject& hero = character("Hero", {0, 0, 0});
        hand = &world.createObject("Hand", &hero.transform());
        fists = hero.addComponent<MeleeWeapon>();
        manager = hero.addComponent<WeaponManager>();
        // Weapons handed over later are attached to this transform, so it is set before any test
        // equips one.
        manager->rightHand = &hand->transform();
        manager->fists = fists;
        pistol = &world.createObject("Pistol");
        // Lying well away from the hand, the pistol can only end up there if equipping moves it.
        pistol->transform().setPosition({5, 0, 5});
        gun = pistol->addComponent<ShooterWeapon>();
        bat = &world.createObject("Bat");
        bat->addComponent<MeleeWeapon>();
    }
    GameObject* hand = nullptr;
    MeleeWeapon* fists = nullptr;
    WeaponManager* manager = nullptr;
    GameObject* pistol = nullptr;
    ShooterWeapon* gun = nullptr;
    GameObject* bat = nullptr;
};

TEST_F(WeaponManagerTest, AGunHandedOverIsCarriedInTheHandUntilClearedTwice) {
    manager->setRightHandShooterWeapon(pistol);
    EXPECT_TRUE(manager->holdsRangedWeapon());
    EXPECT_EQ(pistol->transform().parent(), &hand->transform());
    EXPECT_NEAR(Vector3::distance(pistol->transform().position(), hand->transform().position()), 0,
                1e-5f);

    manager->clearRightHandShooterWeapon();
    // Clearing a slot that is already empty must be harmless.
    manager->clearRightHandShooterWeapon();
    EXPECT_FALSE(manager->holdsRangedWeapon());
    EXPECT_EQ(manager->rightHandShooterWeapon.get(), nullptr);
}

// Each object carries just one kind of weapon component. A setter takes the component that fits
// its slot, and an object without one leaves that slot empty.
TEST_F(WeaponManagerTest, TheGameHandsOneObjectToBothSlotsAndEachTakesWhatFits) {
    manager->setRightHandShooterWeapon(bat);
    manager->setRightHandMeleeWeapon(bat);
    EXPECT_FALSE(manager->holdsRangedWeapon()) << "a bat is no gun";
    EXPECT_EQ(manager->rightHandMeleeWeapon.get(), bat->getComponent<MeleeWeapon>());

    manager->setRightHandShooterWeapon(pistol);
    // The pistol has no melee component, so this call also takes the bat out of the melee slot.
    manager->setRightHandMeleeWeapon(pistol);
    EXPECT_TRUE(manager->holdsRangedWeapon());
    EXPECT_EQ(manager->rightHandMeleeWeapon.get(), nullptr) << "the fists again";
}

TEST_F(WeaponManagerTest, TheConsoleEquipsByPathAndABadPathChangesNothing) {
    manager->SetRightHandShooterWeapon("Pistol");
    EXPECT_TRUE(manager->holdsRangedWeapon());
    // A path that finds no object must leave the pistol in the hand, not empty the slot.
    manager->SetRightHandShooterWeapon("Nowhere");
    EXPECT_TRUE(manager->holdsRangedWeapon());
    manager->SetRightHandShooterWeapon("");
    EXPECT_FALSE(manager->holdsRangedWeapon());
}

// The slot is not cleared here; the gun is still assigned but does not count while its object is
// inactive.
TEST_F(WeaponManagerTest, AGunWhoseObjectIsSwitchedOffIsNotHeldAsRanged) {
    manager->setRightHandShooterWeapon(pistol);
    pistol->setActive(false);
    EXPECT_FALSE(manager->holdsRangedWeapon());
}

TEST_F(WeaponManagerTest, DroppingLetsGoOfBothWeaponsWhereTheyAre) {
    manager->setRightHandShooterWeapon(pistol);
    manager->setRightHandMeleeWeapon(bat);
    // Moving the character first carries the pistol along, so the place where it is let go differs
    // from where it was picked up.
    manager->transform().setPosition({2, 0, 3});
    const Vector3 held = pistol->transform().position();
    manager->dropWeapon();
    EXPECT_FALSE(manager->holdsRangedWeapon());
    EXPECT_EQ(manager->rightHandMeleeWeapon.get(), nullptr);
    EXPECT_EQ(pistol->transform().parent(), nullptr);
    EXPECT_EQ(bat->transform().parent(), nullptr);
    // If the pistol were still attached, it would follow this move. It has to stay at the position
    // noted before the drop.
    manager->transform().setPosition({10, 0, 10});
    EXPECT_NEAR(Vector3::distance(pistol->transform().position(), held), 0, 1e-5f);
}

TEST_F(WeaponManagerTest, TheAttackButtonFiresAGunOrSwingsWhatIsInTheMeleeSlot) {
    // Stays held while the weapons are changed below, so each new weapon must take over without
    // another press.
    manager->setAttackHeld(true);
    frames(1);
    EXPECT_EQ(fists->swingCount(), 1);

    manager->setRightHandMeleeWeapon(bat);
    // The count of the fists must stay at 1 during this second, which shows that the bat replaces
    // them and does not swing along with them.
    frames(60);
    EXPECT_EQ(fists->swingCount(), 1);
    EXPECT_GE(bat->getComponent<MeleeWeapon>()->swingCount(), 1);

    // The bat was never taken out of its slot by the test, so a gun in hand goes before a melee
    // weapon.
    manager->setRightHandShooterWeapon(pistol);
    frames(2);
    EXPECT_GE(gun->shotsFired(), 1);
    manager->setAttackHeld(false);
    frames(2);
    // Read after the release has had two frames to take effect; from then on no shot may follow.
    const int fired = gun->shotsFired();
    frames(60);
    EXPECT_EQ(gun->shotsFired(), fired);
}

// The first shot comes at once, so the number of shots is one more than the full intervals held,
// unless the magazine is empty sooner.
struct RateCase {
    const char* name;
    float interval; // seconds between shots
    int ammo;
    float held; // seconds the trigger is held
    int shots;
};

class FireRateTest : public ShooterTest, public testing::WithParamInterface<RateCase> {};

const RateCase rateCases[] = {
    {.name = "FourShotsASecondForOneSecond",
     .interval = 0.25f,
     .ammo = 30,
     .held = 1.1f,
     .shots = 5},
    {.name = "TenShotsASecondForHalfASecond",
     .interval = 0.1f,
     .ammo = 30,
     .held = 0.55f,
     .shots = 6},
    {.name = "ShotsFasterThanTheFrameRateAreNotLost",
     .interval = 0.005f,
     .ammo = 500,
     .held = 1.0f,
     .shots = 200},
    {.name = "TheMagazineRunsDry", .interval = 0.1f, .ammo = 3, .held = 2.0f, .shots = 3},
};

TEST_P(FireRateTest, FiresAtItsRateWhileTheTriggerIsHeld) {
    const RateCase& c = GetParam();
    ShooterWeapon* weapon = world.createObject("Gun").addComponent<ShooterWeapon>();
    weapon->secondsBetweenShots = c.interval;
    weapon->ammo = c.ammo;
    weapon->setTriggerHeld(true);
    seconds(c.held);
    // The tolerance is an integer division: 200 / 100 allows 2 shots either way, while the small
    // counts give 0 and must match exactly.
    EXPECT_NEAR(weapon->shotsFired(), c.shots, c.shots / 100);
    EXPECT_EQ(weapon->ammo, c.ammo - weapon->shotsFired());
}

INSTANTIATE_TEST_SUITE_P(Rates, FireRateTest, testing::ValuesIn(rateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first shot falls in the first frame. The next 24 frames add 0.4 s, less than the interval of
// 0.5 s, so pressing again in between brings no shot. Nine more frames make it 0.55 s and the
// second shot is due.
TEST_F(ShooterTest, ReleasingTheTriggerDoesNotShortenTheInterval) {
    ShooterWeapon* weapon = world.createObject("Gun").addComponent<ShooterWeapon>();
    weapon->secondsBetweenShots = 0.5f;
    weapon->setTriggerHeld(true);
    frames(1);
    weapon->setTriggerHeld(false);
    seconds(0.2f);
    weapon->setTriggerHeld(true);
    seconds(0.2f);
    EXPECT_EQ(weapon->shotsFired(), 1);
    seconds(0.15f);
    EXPECT_EQ(weapon->shotsFired(), 2);
}

} // namespace
} // namespace vyr::test
