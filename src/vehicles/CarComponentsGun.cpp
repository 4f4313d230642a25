// The tank's gun: shells from the muzzle, their launch, and the barrel's recoil.
#include "vehicles/CarComponents.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tweener.h"

namespace vyr {

namespace {

// Seconds a shell waits at the muzzle before it is given its speed (its body is in the world by
// then).
constexpr float launchDelaySeconds = 0.01f;
// Metres per second a shell leaves the muzzle at.
constexpr float shellSpeed = 30;
// A shell's damage: full up to dropOffStart metres, falling to the minimum at dropOffEnd.
constexpr float shellDropOffStart = 8;
constexpr float shellDropOffEnd = 10;
constexpr int shellMinDamage = 50;
constexpr int shellMaxDamage = 200;
// The barrel's local z (metres): kicked back to, then at rest; and the seconds of each move.
constexpr float barrelKickZ = -1.66f;
constexpr float barrelRestZ = -1.33f;
constexpr float barrelKickSeconds = 0.08f;
constexpr float barrelReturnSeconds = 0.2f;

} // namespace

void CarComponents::LaunchMissile() {
    const Template* shellTemplate = Missile.get();
    const Transform* muzzle = MissileFirePoint.get();
    if (!shellTemplate || !muzzle) {
        log::warnOnce("CarComponents.LaunchMissile",
                      "CarComponents: {} has no Missile or MissileFirePoint; it fires nothing",
                      gameObject().name());
        return;
    }
    GameObject* shell = world().instantiate(*shellTemplate, muzzle->position(), muzzle->rotation());
    if (!shell)
        return;
    if (ProjectileControl* projectile = shell->getComponent<ProjectileControl>()) {
        projectile->shooterTransform = &transform();
        projectile->ignoreTags = ignoreTags;
        projectile->hitLayer = aimTargetLayer;
        projectile->damageSender = &transform();
        projectile->startPosition = shell->transform().position();
        projectile->dropOffStart = shellDropOffStart;
        projectile->dropOffEnd = shellDropOffEnd;
        projectile->minDamage = shellMinDamage;
        projectile->maxDamage = shellMaxDamage;
    }
    startRoutine(launchShell(shell, muzzle->forward()));
    recoil();
}

Routine CarComponents::launchShell(Ref<GameObject> shell, Vector3 direction) {
    co_await WaitForSeconds{launchDelaySeconds};
    // A shell that already struck something or was removed is simply not pushed.
    GameObject* flying = shell.get();
    if (!flying)
        co_return;
    if (RigidBody* body = flying->getComponent<RigidBody>())
        body->addForce(direction.normalized() * shellSpeed, ForceMode::VelocityChange);
}

void CarComponents::recoil() {
    Transform* barrel = turretTank.get();
    Tweener* tweener = world().services().get<Tweener>();
    if (!barrel || !tweener)
        return;
    Ref<GameObject> target = &barrel->gameObject();
    tweener->moveLocalZ(barrel->gameObject(), barrelKickZ, barrelKickSeconds)
        .setOnComplete([tweener, target] {
            if (GameObject* o = target.get())
                tweener->moveLocalZ(*o, barrelRestZ, barrelReturnSeconds);
        });
}

} // namespace vyr
