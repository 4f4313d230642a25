// The kit's templates as the game ships them, wired together: the player's fists, the dummy, the
// armed enemy's pistol and its bullets.

#include "kits/shooter/ShooterTestSupport.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/kits/shooter/WeaponManager.h"

namespace vyr::test {
namespace {

// Loads the real project settings and templates instead of building characters in code, so a test
// here fails when the shipped data and the kit no longer fit together.
class ShippedTemplatesTest : public ShooterTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(world.settings().load(VYR_TEST_ASSETS "/project.json", error)) << error;
        world.scenes().setAssetRoot(VYR_TEST_ASSETS);
        ground();
    }
    // Returns a reference, so it cannot carry on without an object: a template that is missing or
    // cannot be instantiated throws, which ends the test as a failure. The yaw is in degrees, and
    // 0 faces +z.
    GameObject& place(const char* name, Vector3 position, float yaw = 0) {
        std::string error;
        const Template* t = world.scenes().templates().get(name, error);
        EXPECT_NE(t, nullptr) << error;
        GameObject* o = t ? world.instantiate(*t, position, Quaternion::euler(0, yaw, 0)) : nullptr;
        if (!o)
            throw std::runtime_error(std::string("cannot place ") + name);
        return *o;
    }
    // Built on the world of the base class and, as a member of the derived class, destroyed before
    // it.
    AnimationSystem animation{world};
};

// A single Attack() must land exactly one blow of 25, and the puncher must not hurt itself. The
// first frames let both settle from 2 cm above the ground.
TEST_F(ShippedTemplatesTest, ThePlayersRightFistPunchesTheDummy) {
    GameObject& hero = place("ShooterPlayer", {0, 0.02f, 0});
    GameObject& dummy = place("PunchingDummy", {0, 0.02f, 1.35f});
    frames(5);
    ASSERT_TRUE(hero.getComponent<WeaponManager>()->Attack());
    seconds(1);
    const CharacterHealth* health = dummy.getComponent<CharacterHealth>();
    EXPECT_FLOAT_EQ(health->maxHealth - health->currentHealth(), 25);
    EXPECT_FLOAT_EQ(hero.getComponent<CharacterHealth>()->currentHealth(), 100);
}

// The enemy stands 9 m away, turned by 180 degrees to face the player. More than two shots shows
// that it keeps firing, and its untouched health shows that its bullets spare their shooter.
TEST_F(ShippedTemplatesTest, TheArmedEnemyShootsThePlayerAndNeverItself) {
    GameObject& hero = place("ShooterPlayer", {0, 0.02f, 0});
    GameObject& enemy = place("ArmedEnemy", {0, 0.02f, 9}, 180);
    seconds(4);
    EXPECT_TRUE(enemy.getComponent<ShooterEnemy>()->isEngaged());
    const ShooterWeapon* pistol = enemy.getComponentInChildren<ShooterWeapon>();
    ASSERT_NE(pistol, nullptr);
    EXPECT_GT(pistol->shotsFired(), 2);
    EXPECT_LT(hero.getComponent<CharacterHealth>()->currentHealth(), 100);
    EXPECT_FLOAT_EQ(enemy.getComponent<CharacterHealth>()->currentHealth(),
                    enemy.getComponent<CharacterHealth>()->maxHealth);
}

} // namespace
} // namespace vyr::test
