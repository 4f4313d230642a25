#pragma once
// What an on-foot character holds: a gun in the right-hand shooter slot and a melee weapon in
// the right-hand melee slot, its fists when that slot is empty. The attack button fires the gun
// when one is held and swings the melee weapon otherwise; the game equips, clears and drops.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"

#include <string>

namespace vyr {

class Animator;
class GameObject;
class MeleeWeapon;
class ShooterWeapon;
class Transform;

class WeaponManager : public Component {
public:
    static void reflect(TypeBuilder<WeaponManager>& t);

    Ref<Transform> rightHand;                  // where held weapons are carried
    Ref<MeleeWeapon> fists;                    // swung when no melee weapon is held
    Ref<ShooterWeapon> rightHandShooterWeapon; // the gun held, if any
    Ref<MeleeWeapon> rightHandMeleeWeapon;     // the melee weapon held, if any

    // Puts the weapon object in the right hand as the gun (its ShooterWeapon; an object without
    // one empties the slot). Null empties the slot.
    void setRightHandShooterWeapon(GameObject* weapon);
    void clearRightHandShooterWeapon() { setRightHandShooterWeapon(nullptr); }
    // Puts the weapon object in the right hand as the melee weapon (its MeleeWeapon; without one
    // the fists are used). Null empties the slot.
    void setRightHandMeleeWeapon(GameObject* weapon);
    void clearRightHandMeleeWeapon() { setRightHandMeleeWeapon(nullptr); }
    // The same for the console and scripts: the weapon object by its path ("" empties the slot;
    // a path that names nothing is warned about and changes nothing).
    void SetRightHandShooterWeapon(const std::string& path);
    void SetRightHandMeleeWeapon(const std::string& path);
    // Lets go of the held gun and melee weapon: they stay where they are in the world, and both
    // slots are empty.
    void dropWeapon();
    // A gun is in the shooter slot and out (its object active).
    bool holdsRangedWeapon() const;

    // The attack button: held fires the gun at its rate, or swings whenever the last swing ended.
    void setAttackHeld(bool held) { attackHeld_ = held; }
    bool attackHeld() const { return attackHeld_; }
    // The world point shots go to.
    void setAimPoint(Vector3 point) {
        aimPoint_ = point;
        aimed_ = true;
    }
    // One swing of the melee weapon or the fists; false while the last one lasts.
    bool Attack();

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    void carry(GameObject& weapon);
    // The object at `path` for the path operations; false when a non-empty path names nothing.
    bool objectAt(const std::string& path, GameObject*& out) const;
    MeleeWeapon* meleeInUse() const;

    Animator* animator_ = nullptr;
    bool attackHeld_ = false;
    Vector3 aimPoint_;         // world point shots go to, metres, once aimed_
    bool aimed_ = false;       // false: along the gun's muzzle
    int shotsSeen_ = 0;        // the held gun's shot count when last looked at, for the animator
    bool holdsRanged_ = false; // mirror of holdsRangedWeapon() for the state dump
};

} // namespace vyr
