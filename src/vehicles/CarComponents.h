#pragma once
// What a drivable car, tank or helicopter tells the player's boarding sequence: where the door
// handle, the door and the seat are, how the vehicle camera frames it, and the traffic driver
// who is thrown out. A tank also carries its gun: shells fired while the fire button is held.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Vector3.h"
#include "vehicles/CameraViewSetting.h"
#include "vehicles/VehicleEnums.h"

#include <string>
#include <vector>

namespace vyr {

class Animator;

class CarComponents : public Component {
public:
    static void reflect(TypeBuilder<CarComponents>& t);

    // Seconds from the player leaving a used vehicle to its removal.
    static constexpr float destroyAfterUseSeconds = 5;
    // Seconds from a thrown-out driver's first shout to his removal.
    static constexpr float driverRemovalSeconds = 10;

    Ref<Transform> handleTrigger; // where the character stands to board
    Ref<Transform> door;          // the door or hatch, swung about its local Y axis
    Ref<Transform> sitPoint;      // the seat: the character (or the traffic driver) sits here
    Ref<Transform> driver;        // the traffic driver in the seat; may be absent
    std::vector<AudioClipPtr> deathSoundClips; // the driver's shouts
    std::vector<AudioClipPtr> dialogue;        // what the driver says when thrown out
    CameraViewSetting cameraViewSetting;       // the vehicle camera's framing of this vehicle
    bool driving = true;                       // the traffic driver is at the wheel
    Ref<Transform> aimPointPolice;             // where police aim at this vehicle
    Ref<Animator> Anim;                        // the driver's animator, found at start
    bool DestroyedAfterUSe = false;            // removed once the player has left it
    bool isWeaponaryVehicle = false;           // armed: boarding shows the tank controls
    vehicleType myVehicle = vehicleType::Tank; // only a tank fires
    TemplateRef Missile;                       // the shell a tank fires
    Ref<Transform> MissileFirePoint;           // the muzzle: where and which way shells leave
    float fireRate = 1.5f;                     // seconds between shells while fire is held
    float counterFire = 0;                     // seconds gathered toward the next shell
    bool canShoot = false;                     // the fire button is held
    bool isDestroyed = false;                  // removal after use is already scheduled
    LayerMask aimTargetLayer = LayerMask(1);   // layers a shell can hit
    std::vector<std::string> ignoreTags;       // tags a shell flies through
    Ref<Transform> turretTank;                 // the barrel that recoils along its local Z

    bool haveWeapon() const { return isWeaponaryVehicle; }
    // The tank's fire button: held = true.
    void Shoot(bool s);
    // The player throws the traffic driver out (called every frame while climbing in).
    void getOff_Die();
    // The driver steps out and aims (police).
    void getOff_Aim();
    // The traffic driver takes the wheel again.
    void ResetAICar();
    // Removes a vehicle marked for removal after use, once, 5 s later.
    void DestroyCarAfterUse();
    // Fires one shell from the muzzle.
    void LaunchMissile();

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    // The thrown-out driver's voice: a line of dialogue, then a shout.
    Routine playEngineSound();
    // Gives a shell its speed a moment after it has left the muzzle.
    Routine launchShell(Ref<GameObject> shell, Vector3 direction);
    // The barrel kicks back and slides home again.
    void recoil();

    RoutineId voice_ = 0; // the running voice routine, the only one a new voice replaces
};

} // namespace vyr
