#pragma once
// A gun: while its trigger is held it fires a projectile from the muzzle along the aim at its
// rate, as long as there are rounds, with a muzzle flash and a shot sound. The projectile is
// told who fired it, what to ignore and how its damage falls off.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"

#include <string>
#include <vector>

namespace vyr {

class AudioSource;
class ParticleSystem;
class Transform;

class ShooterWeapon : public Component {
public:
    static void reflect(TypeBuilder<ShooterWeapon>& t);

    TemplateRef projectile;            // what a shot places at the muzzle
    Ref<Transform> muzzle;             // where shots leave, facing out; empty: this object
    float secondsBetweenShots = 0.25f; // the fire rate: one shot per this many seconds
    int ammo = 30;                     // rounds left
    bool unlimitedAmmo = false;        // never runs out
    float projectileSpeed = 60;        // m/s at the muzzle
    int minDamage = 8;                 // points of a shot from dropOffEnd on
    int maxDamage = 20;                // points of a shot up to dropOffStart
    float dropOffStart = 12;           // metres
    float dropOffEnd = 40;             // metres
    LayerMask hitLayer = LayerMask::everything(); // what the shots can hit
    std::vector<std::string> ignoreTags;          // tags the shots fly through
    Ref<ParticleSystem> muzzleFlash;              // bursts at every shot; may be empty
    int flashParticles = 6;                       // particles of one burst
    Ref<AudioSource> shotSound;                   // played at every shot; may be empty

    // Held: fires now if it may, then at the rate until released.
    void setTriggerHeld(bool held);
    // The world point shots fly at.
    void setAimPoint(Vector3 point) {
        aimPoint_ = point;
        aimed_ = true;
    }
    // The character holding the gun: its colliders are never hit by its own shots.
    void setOwner(Transform* owner);
    void AddAmmo(int rounds);
    int shotsFired() const { return shotsFired_; }

protected:
    void update() override;
    void onDisable() override;

private:
    void fire();

    bool triggerHeld_ = false;
    float cooldown_ = 0; // seconds until the next shot may leave
    Vector3 aimPoint_;   // world point shots fly at, metres, when aimed_
    bool aimed_ = false; // false: along the muzzle's forward
    Ref<Transform> owner_;
    int shotsFired_ = 0; // shots since the weapon woke
};

} // namespace vyr
