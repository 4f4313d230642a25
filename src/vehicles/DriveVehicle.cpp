/*
 * Drives the boarding state machine and supplies the steps its sequences are built from: update()
 * advances the sequence whose flag is set, once a frame. Movement steps cover a little ground per
 * call and report arrival, while animation phases are timed by animationTime, which
 * resetAnimationTime rewinds between phases. approach ties the character to the seat and switches
 * its own movement off; standUpright undoes both. Between those two points seatCamera gives the
 * view to the vehicle, and restoreOnFootCamera takes it back.
 */
#include "vehicles/DriveVehicle.h"

#include "combat/AIContoller.h"
#include "core/SceneRefs.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RecordCodec.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/traffic/BikeController.h"
#include "platform/kits/traffic/CarController.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CameraViewSetting.h"
#include "vehicles/CarComponents.h"
#include "vehicles/HelicopterControl.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace vyr {

namespace {

constexpr std::string_view logName = "DriveVehicle";

} // namespace

const FieldCodec* CodecOf<CharacterComponents>::get() {
    return recordCodec<CharacterComponents>(
        "the character's parts",
        R"({"myRigidbody": path, "myCollider": path, "myNavMeshObstacle": path, )"
        R"("myThirdPerson_Controller": path, "myThirdPerson_vController": path})",
        {recordMember<&CharacterComponents::myRigidbody>("myRigidbody"),
         recordMember<&CharacterComponents::myCollider>("myCollider"),
         recordMember<&CharacterComponents::myNavMeshObstacle>("myNavMeshObstacle"),
         recordMember<&CharacterComponents::myThirdPerson_Controller>("myThirdPerson_Controller"),
         recordMember<&CharacterComponents::myThirdPerson_vController>(
             "myThirdPerson_vController")});
}

void DriveVehicle::reflect(TypeBuilder<DriveVehicle>& t) {
    using D = DriveVehicle;
    t.field("characterComponents", &D::characterComponents)
        .field("myAudiosource", &D::myAudiosource)
        .field("drivingMusic", &D::drivingMusic)
        .field("WalkingMusic", &D::WalkingMusic)
        .state("playerCarStatus", &D::playerCarStatus)
        .state("playerBikeStatus", &D::playerBikeStatus)
        .state("gettingOnCar", &D::gettingOnCar)
        .state("gettingOnBike", &D::gettingOnBike)
        .state("gettingOnTank", &D::gettingOnTank)
        .state("gettingOnHeli", &D::gettingOnHeli)
        .state("m_Animator", &D::m_Animator)
        .state("carComponents", &D::carComponents)
        .state("bikeComponents", &D::bikeComponents)
        .state("inCarCharacter", &D::inCarCharacter)
        .state("m_AIVehicle", &D::m_AIVehicle)
        .state("HeliController", &D::HeliController)
        .state("m_VehicleControl", &D::m_VehicleControl)
        .state("m_BikeControl", &D::m_BikeControl)
        .state("handleTrigger", &D::handleTrigger)
        .state("door", &D::door)
        .state("sitPoint", &D::sitPoint)
        .op("ComponentsStatus", &D::ComponentsStatus);
}

void DriveVehicle::start() {
    m_Animator = getComponent<Animator>();
    if (!m_Animator)
        warnUnsetReference(logName, "m_Animator");
}

void DriveVehicle::update() {
    // The flag only picks the sequence; its phase is kept between frames in the matching status
    // field. The chain runs a single sequence per frame, the car first.
    if (gettingOnCar)
        GetinCar();
    else if (gettingOnBike)
        GetinBike();
    else if (gettingOnTank)
        GetinTank();
    else if (gettingOnHeli)
        GetinHeli();
}

// Each part is optional and set on its own, so a character without a rigid body still has its
// input locked. The kinematic flag and the input lock are the inverse of active, the other two
// follow it. Repeating a call with the same value sets the same state again.
void DriveVehicle::ComponentsStatus(bool active) {
    if (RigidBody* body = characterComponents.myRigidbody.get())
        body->isKinematic = !active;
    if (Collider* collider = characterComponents.myCollider.get())
        collider->setEnabled(active);
    if (ThirdPersonInput* input = characterComponents.myThirdPerson_Controller.get())
        input->lockInput = !active;
    if (ThirdPersonController* controller = characterComponents.myThirdPerson_vController.get())
        controller->setEnabled(active);
}

bool DriveVehicle::samePose(Vector3 position, Quaternion rotation, Vector3 targetPosition,
                            Quaternion targetRotation) {
    // The limits amount to 0.01 mm (the root of 1e-10 square metres) and about 0.16 degrees (twice
    // the arc cosine of 0.999999). Both must hold, so a character on the spot but still turning
    // has not arrived.
    return (position - targetPosition).sqrMagnitude() < poseSqrDistance &&
           std::fabs(Quaternion::dot(rotation, targetRotation)) > poseDot;
}

// --- shared steps -------------------------------------------------------------------------------

float DriveVehicle::animationTime() const {
    // Without an animator the time stays 0, so no phase that waits for a later moment can pass.
    return m_Animator ? m_Animator->normalizedTime(0) : 0.0f;
}

// Replays the current state of layer 0 from its beginning. Without this, a new phase would read
// the time its predecessor ended on, such as 1, and could finish in its first frame.
void DriveVehicle::resetAnimationTime() const {
    if (Animator* animator = m_Animator.get())
        animator->play(animator->currentStateName(0), 0, 0);
}

// Called every frame until it returns true. The parent is set only when it differs, and hanging on
// the seat carries the character along if the vehicle moves. handleTrigger is dereferenced
// unchecked here, so callers must test it first, as GetinBike does.
bool DriveVehicle::approach(Transform* seat) {
    if (seat && transform().parent() != seat)
        transform().setParent(seat, true);
    ComponentsStatus(false);
    return moveCharacterToward(*handleTrigger);
}

bool DriveVehicle::moveCharacterToward(const Transform& target) {
    const float dt = time().deltaTime();
    const Vector3 goal = target.position();
    const Quaternion goalRotation = target.rotation();
    // Position and rotation advance independently and neither overshoots. At 60 frames a second a
    // step is 0.05 m and about 4.2 degrees, so a character 0.3 m away and turned by 90 degrees
    // arrives in place after 6 frames but needs 22 to face the right way.
    const Vector3 position = Vector3::moveTowards(transform().position(), goal, walkSpeed * dt);
    const Quaternion rotation =
        Quaternion::rotateTowards(transform().rotation(), goalRotation, turnSpeed * dt);
    transform().setPositionAndRotation(position, rotation);
    // Judged on the pose just set rather than on its read-back, which goes through the seat's
    // matrices and, far from the origin, never comes closer than a few float steps.
    return samePose(position, rotation, goal, goalRotation);
}

void DriveVehicle::turnDoor(Transform* which, float angle, float rate) const {
    if (!which)
        return;
    // The angle is an absolute local rotation about Y, not an increment, so calling this every
    // frame swings the door to the angle and holds it there. With a rate of 90 and a frame of 0.02
    // s it turns 1.8 degrees.
    which->setLocalRotation(Quaternion::rotateTowards(
        which->localRotation(), Quaternion::euler(0, angle, 0), rate * time().deltaTime()));
}

void DriveVehicle::seatCamera(const CameraViewSetting& setting, VehicleCameraType view) const {
    AIContoller* population = AIContoller::manager.get();
    if (!population) {
        log::warnOnce("DriveVehicle.AIContoller",
                      "DriveVehicle: no population manager, so the cameras are not switched");
        return;
    }
    // Both the follow script and its Camera component are switched off; restoreOnFootCamera must
    // turn the same pair back on.
    if (ThirdPersonCamera* onFoot = population->playerCamera.get()) {
        onFoot->setEnabled(false);
        if (Camera* camera = onFoot->getComponent<Camera>())
            camera->setEnabled(false);
    }
    VehicleCamera* camera = population->vehicleCamera.get();
    if (!camera) {
        warnUnsetReference("AIContoller", "vehicleCamera");
        return;
    }
    camera->cameraViews = setting.cameraViews;
    camera->distance = setting.distance;
    camera->height = setting.height;
    camera->Angle = setting.Angle;
    camera->cameraType = view;
    // The root above the handle is followed, so the camera tracks the whole vehicle and not the
    // spot beside its door.
    camera->target = &handleTrigger->root();
    // Enabled last, once the framing, view type and target belong to this vehicle.
    camera->setEnabled(true);
}

// Repeatable: GetinBike calls it in every frame of getting off. A missing manager or camera is
// passed over quietly.
void DriveVehicle::restoreOnFootCamera() const {
    AIContoller* population = AIContoller::manager.get();
    if (!population)
        return;
    if (ThirdPersonCamera* onFoot = population->playerCamera.get()) {
        onFoot->setEnabled(true);
        if (Camera* camera = onFoot->getComponent<Camera>())
            camera->setEnabled(true);
    }
    if (VehicleCamera* camera = population->vehicleCamera.get())
        camera->setEnabled(false);
}

void DriveVehicle::playDoorSound(bool open) const {
    CarController* controller = m_VehicleControl.get();
    if (!controller)
        return;
    if (open)
        controller->PlayOpenDoorSound();
    else
        controller->PlayCloseDoorSound();
}

void DriveVehicle::standUpright() {
    // The character leaves the seat first, so the vehicle's tilt no longer acts on the upright
    // rotation set below. Only the heading is kept: angles of (12, 90, 5) become (0, 90, 0).
    transform().setParent(nullptr, true);
    ComponentsStatus(true);
    transform().setEulerAngles({0, transform().eulerAngles().y, 0});
}

// The reference is held as a plain Component, so this gives null both when it is empty and when it
// holds another type; callers must check.
HelicopterControl* DriveVehicle::helicopter() const {
    return dynamic_cast<HelicopterControl*>(HeliController.get());
}

} // namespace vyr
