/*
 * Keeps two weapon slots and passes the stored attack state and aim point to whichever weapon is
 * in use. Callers only set attackHeld_ and aimPoint_; update() acts on them, so nothing fires
 * while it is not running. An active gun takes the whole update, and the melee weapon or fists get
 * their turn only without one. The shooter slot should be changed through its setter, which also
 * releases the old trigger, sets the owner and takes the shot count.
 */
#include "platform/kits/shooter/WeaponManager.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/MeleeWeapon.h"
#include "platform/kits/shooter/ShooterWeapon.h"

namespace vyr {

void WeaponManager::reflect(TypeBuilder<WeaponManager>& t) {
    t.field("rightHand", &WeaponManager::rightHand)
        .field("fists", &WeaponManager::fists)
        .field("rightHandShooterWeapon", &WeaponManager::rightHandShooterWeapon)
        .field("rightHandMeleeWeapon", &WeaponManager::rightHandMeleeWeapon)
        .state("holdsRangedWeapon", &WeaponManager::holdsRanged_)
        .state("attackHeld", &WeaponManager::attackHeld_)
        .op("Attack", &WeaponManager::Attack)
        .op("SetAttackHeld", &WeaponManager::setAttackHeld)
        .op("DropWeapon", &WeaponManager::dropWeapon)
        .op("SetRightHandShooterWeapon", &WeaponManager::SetRightHandShooterWeapon)
        .op("SetRightHandMeleeWeapon", &WeaponManager::SetRightHandMeleeWeapon)
        .op("ClearRightHandShooterWeapon", &WeaponManager::clearRightHandShooterWeapon)
        .op("ClearRightHandMeleeWeapon", &WeaponManager::clearRightHandMeleeWeapon);
}

void WeaponManager::awake() {
    animator_ = gameObject().getComponentInChildren<Animator>(true);
    // A gun already assigned to the slot has not been through the setter, so it gets its owner
    // here.
    if (ShooterWeapon* gun = rightHandShooterWeapon.get())
        gun->setOwner(&transform());
}

void WeaponManager::onDisable() {
    attackHeld_ = false;
    // update() will no longer pass on the button, so a held trigger has to be released here or the
    // gun would keep it.
    if (ShooterWeapon* gun = rightHandShooterWeapon.get())
        gun->setTriggerHeld(false);
}

void WeaponManager::carry(GameObject& weapon) {
    Transform* hand = rightHand.get();
    // A weapon already under this character keeps its place and pose. Without a hand the weapon is
    // not moved, though the caller still fills the slot.
    if (!hand || weapon.transform().isChildOf(transform()))
        return;
    weapon.transform().setParent(hand, false);
    weapon.transform().setLocalPosition(Vector3::zero());
    weapon.transform().setLocalRotation(Quaternion::identity());
}

void WeaponManager::setRightHandShooterWeapon(GameObject* weapon) {
    // Done before the slot changes, since update() reaches only the gun in the slot and could not
    // release this one afterwards.
    if (ShooterWeapon* old = rightHandShooterWeapon.get())
        old->setTriggerHeld(false);
    ShooterWeapon* gun = weapon ? weapon->getComponent<ShooterWeapon>() : nullptr;
    rightHandShooterWeapon = gun;
    if (gun) {
        carry(*weapon);
        gun->setOwner(&transform());
        // Starts from the gun's present count: one that has already fired 12 shots must not set
        // off "Shoot" on being picked up.
        shotsSeen_ = gun->shotsFired();
    }
    holdsRanged_ = holdsRangedWeapon();
}

void WeaponManager::setRightHandMeleeWeapon(GameObject* weapon) {
    MeleeWeapon* melee = weapon ? weapon->getComponent<MeleeWeapon>() : nullptr;
    rightHandMeleeWeapon = melee;
    if (melee)
        carry(*weapon);
}

// An empty path succeeds with a null object, which the setters take as "empty the slot"; a failed
// lookup returns false so that the slot keeps its weapon.
bool WeaponManager::objectAt(const std::string& path, GameObject*& out) const {
    out = path.empty() ? nullptr : world().find(path);
    if (!path.empty() && !out) {
        log::warn("{}: WeaponManager: no object \"{}\" to hold", gameObject().path(), path);
        return false;
    }
    return true;
}

void WeaponManager::SetRightHandShooterWeapon(const std::string& path) {
    if (GameObject* weapon = nullptr; objectAt(path, weapon))
        setRightHandShooterWeapon(weapon);
}

void WeaponManager::SetRightHandMeleeWeapon(const std::string& path) {
    if (GameObject* weapon = nullptr; objectAt(path, weapon))
        setRightHandMeleeWeapon(weapon);
}

void WeaponManager::dropWeapon() {
    auto letGo = [this](Component* held) {
        // The check leaves alone weapons that are not under this character. It also covers one
        // object filling both slots: the first call detaches it and the second does nothing.
        if (held && held->transform().isChildOf(transform()))
            held->transform().setParent(nullptr, true);
    };
    if (ShooterWeapon* gun = rightHandShooterWeapon.get()) {
        gun->setTriggerHeld(false);
        letGo(gun);
    }
    letGo(rightHandMeleeWeapon.get());
    rightHandShooterWeapon.reset();
    rightHandMeleeWeapon.reset();
    holdsRanged_ = false;
}

bool WeaponManager::holdsRangedWeapon() const {
    const ShooterWeapon* gun = rightHandShooterWeapon.get();
    // A holstered gun, its object inactive, stays in the slot but does not count, so attacks fall
    // through to melee.
    return gun && gun->gameObject().activeInHierarchy();
}

MeleeWeapon* WeaponManager::meleeInUse() const {
    MeleeWeapon* held = rightHandMeleeWeapon.get();
    if (held && held->gameObject().activeInHierarchy())
        return held;
    return fists.get();
}

bool WeaponManager::Attack() {
    MeleeWeapon* melee = meleeInUse();
    // update() calls this on every frame the button is held; a refused swing returns before the
    // trigger, so "Punch" is set once per swing.
    if (!melee || !melee->Attack())
        return false;
    if (animator_)
        animator_->setTrigger("Punch");
    return true;
}

void WeaponManager::update() {
    // Read afresh because the gun's object can be switched on or off without going through this
    // class.
    holdsRanged_ = holdsRangedWeapon();
    if (holdsRanged_) {
        ShooterWeapon& gun = *rightHandShooterWeapon;
        // Until a first aim point arrives aimPoint_ holds no real target, so the gun is left to
        // its own direction.
        if (aimed_)
            gun.setAimPoint(aimPoint_);
        gun.setTriggerHeld(attackHeld_);
        // Shots are noticed by comparing counts, so several fired since the last look still give
        // one "Shoot".
        if (gun.shotsFired() != shotsSeen_) {
            shotsSeen_ = gun.shotsFired();
            if (animator_)
                animator_->setTrigger("Shoot");
        }
        return;
    }
    if (attackHeld_)
        Attack();
}

} // namespace vyr
