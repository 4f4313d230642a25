#pragma once
// The player character's way into and out of vehicles: it notices the character at a door
// handle, waits for the player's request, then walks the character to the handle, plays the
// climbing-in animation, seats it and hands the camera to the vehicle; later it runs the way
// back out. Cars, tanks and helicopters share one sequence, bikes have their own.

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/physics/CollisionListener.h"
#include "vehicles/VehicleEnums.h"

#include <string_view>

namespace vyr {

class Animator;
class AudioSource;
class BikeComponents;
class BikeController;
class CarComponents;
class CarController;
class Collider;
class GameObject;
class HelicopterControl;
class RigidBody;
class ThirdPersonController;
class ThirdPersonInput;
class TrafficDriver;
struct CameraViewSetting;

// The parts of the character that are switched off while it rides.
struct CharacterComponents {
    Ref<RigidBody> myRigidbody; // kinematic while riding; the kit's player has none
    Ref<Collider> myCollider;   // off while riding, so the vehicle does not hit its rider
    // The object of the character's navigation obstacle: kept for the designers, never
    // switched (our navigation has no obstacle component of its own).
    Ref<GameObject> myNavMeshObstacle;
    Ref<ThirdPersonInput> myThirdPerson_Controller;       // its input lock holds the player
    Ref<ThirdPersonController> myThirdPerson_vController; // off, so nothing walks the rider
};
// Scene data: {"myRigidbody": path, "myCollider": path, "myNavMeshObstacle": path,
// "myThirdPerson_Controller": path, "myThirdPerson_vController": path}.
VYR_DECLARE_CODEC(CharacterComponents);

class DriveVehicle : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<DriveVehicle>& t);

    // Metres per second and degrees per second at which the character is moved onto the
    // handle and the seat.
    static constexpr float walkSpeed = 3;
    static constexpr float turnSpeed = 250;
    // Degrees per second at which the character straightens up on the seat before sitting.
    static constexpr float straightenSpeed = 500;
    // The character stands on a pose when it is this close: squared metres and the quaternion
    // dot product (either sign: q and -q are one rotation).
    static constexpr float poseSqrDistance = 1e-10f;
    static constexpr float poseDot = 0.999999f;

    CharacterComponents characterComponents;                    // switched off while riding
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;    // car, tank, helicopter state
    PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle; // bike state
    // Which sequence runs; at most one is set.
    bool gettingOnCar = false;
    bool gettingOnBike = false;
    bool gettingOnTank = false;
    bool gettingOnHeli = false;
    Ref<AudioSource> myAudiosource;      // the background music; may be absent
    Ref<Animator> m_Animator;            // the character's animator, found at start
    AudioClipPtr drivingMusic;           // music while in a vehicle
    AudioClipPtr WalkingMusic;           // music on foot
    Ref<CarComponents> carComponents;    // the selected car, tank or helicopter
    Ref<BikeComponents> bikeComponents;  // the selected bike
    Ref<Animator> inCarCharacter;        // the traffic driver thrown out of the selected car
    Ref<TrafficDriver> m_AIVehicle;      // holds the selected vehicle's status
    Ref<Component> HeliController;       // the selected helicopter's controller (HelicopterControl)
    Ref<CarController> m_VehicleControl; // gives the door sounds
    Ref<BikeController> m_BikeControl;   // the selected bike's controller
    Ref<Transform> handleTrigger;        // where the character stands to get in and out
    Ref<Transform> door;                 // the door or hatch it swings
    Ref<Transform> sitPoint;             // the seat it is held at

    // true: the character on foot; false: riding (kinematic, no collider, input locked, not
    // walked by its controller).
    void ComponentsStatus(bool active);

    // Whether a pose stands on another within the tolerances above.
    static bool samePose(Vector3 position, Quaternion rotation, Vector3 targetPosition,
                         Quaternion targetRotation);

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    void start() override;
    void update() override;

private:
    struct SequenceKind;
    static const SequenceKind carKind;
    static const SequenceKind tankKind;
    static const SequenceKind heliKind;

    // Selection: the vehicle behind a handle the character overlaps.
    bool enterRequested() const;
    bool exitRequested() const;
    bool selectHelicopter(GameObject& root);
    bool selectCar(Collider& other, GameObject& root, bool ordinaryHandle);
    bool selectBike(GameObject& root);
    bool selectTankRoute(Collider& other, GameObject& root);
    // The selected vehicle can be boarded: the character has an animator and the vehicle a
    // handle and a seat. Warns once otherwise.
    bool boardable(std::string_view cause, std::string_view what) const;
    void setFlags(bool car, bool bike, bool tank, bool heli);
    void showButton(bool missionButton, bool shown) const;
    void showTankControls(bool shown) const;
    void switchMusic(const AudioClipPtr& clip) const;

    // The car, tank and helicopter sequence, and the bike's.
    void GetinCar();
    void GetinTank();
    void GetinHeli();
    void GetinBike();
    void runCarSequence(const SequenceKind& kind);
    void finishCarSequence(const SequenceKind& kind);
    void finishBikeSequence();

    // Shared steps.
    float animationTime() const;
    void resetAnimationTime() const;
    // Parents the character to the seat, switches it off and walks it onto the handle; true
    // once it stands there.
    bool approach(Transform* seat);
    // Moves the character toward a pose at the walking rates; true once it stands on it.
    bool moveCharacterToward(const Transform& target);
    void turnDoor(Transform* which, float angle, float rate) const;
    void seatCamera(const CameraViewSetting& setting, VehicleCameraType view) const;
    void restoreOnFootCamera() const;
    void playDoorSound(bool open) const;
    void standUpright();
    HelicopterControl* helicopter() const;
};

} // namespace vyr
