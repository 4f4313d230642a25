// A steady frame of the kit allocates nothing: the player walking and looking around under the
// camera rig, an armed enemy following and facing them (the frame is counted as a whole, so
// physics and the engine around them are held to it too). Shots and blows are events that place
// and schedule things, and are left out.

#include "kits/shooter/ShooterTestSupport.h"
#include "support/AllocationCounter.h"

#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/shooter/WeaponManager.h"

namespace vyr::test {
namespace {

TEST_F(ShooterTest, ASteadyFrameOfWalkingLookingAndFollowingAllocatesNothing) {
    ground();
    GameObject& hero = player({0, 0.02f, 0});
    auto* rig = world.createObject("Camera").addComponent<ThirdPersonCamera>();
    rig->target = &hero.transform();
    hero.getComponent<ThirdPersonInput>()->cameraRig = rig;

    GameObject& e = character("Gangster", {0, 0.02f, 10});
    e.addComponent<ThirdPersonController>();
    auto* weapons = e.addComponent<WeaponManager>();
    auto* enemy = e.addComponent<ShooterEnemy>();
    enemy->reactionTime = 1e6f; // never gets to shoot
    GameObject& gun = world.createObject("Gun", &e.transform());
    gun.addComponent<ShooterWeapon>();
    weapons->setRightHandShooterWeapon(&gun);

    setAxis("Vertical", 1);
    setAxis("Mouse X", 0.5f);
    seconds(1);
    ASSERT_TRUE(enemy->isEngaged());
    AllocationCounter counter;
    seconds(3);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(Vector3::distance(hero.transform().position(), {0, 0, 0}), 3.0f);
}

} // namespace
} // namespace vyr::test
