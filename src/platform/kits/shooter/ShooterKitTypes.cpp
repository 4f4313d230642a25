/*
 * Adds twelve component classes to the registry it is given, each under a string equal to its
 * class name, and keeps no state of its own.
 */
#include "platform/kits/shooter/ShooterKitTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/kits/shooter/ActionTrigger.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/kits/shooter/MeleeHitBox.h"
#include "platform/kits/shooter/MeleeWeapon.h"
#include "platform/kits/shooter/ProjectileControl.h"
#include "platform/kits/shooter/ShooterEnemy.h"
#include "platform/kits/shooter/ShooterWeapon.h"
#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/shooter/WeaponManager.h"
#include "platform/kits/shooter/WeaponPickup.h"

namespace vyr {

void registerShooterKitTypes(TypeRegistry& registry) {
    // These strings are the names under which scenes, templates and the console reach the types,
    // so changing one cuts off whatever still uses the old name. A new component of the kit needs
    // its own entry here. EnemyRoaming and ProjectileHitReceiver have none because they are
    // interfaces: game components implement them, and the kit finds them with dynamic_cast.
    registry.add<CharacterHealth>("CharacterHealth");
    registry.add<ThirdPersonController>("ThirdPersonController");
    registry.add<ThirdPersonInput>("ThirdPersonInput");
    registry.add<ThirdPersonCamera>("ThirdPersonCamera");
    registry.add<WeaponManager>("WeaponManager");
    registry.add<MeleeHitBox>("MeleeHitBox");
    registry.add<MeleeWeapon>("MeleeWeapon");
    registry.add<ShooterWeapon>("ShooterWeapon");
    registry.add<ProjectileControl>("ProjectileControl");
    registry.add<ShooterEnemy>("ShooterEnemy");
    registry.add<ActionTrigger>("ActionTrigger");
    registry.add<WeaponPickup>("WeaponPickup");
}

} // namespace vyr
