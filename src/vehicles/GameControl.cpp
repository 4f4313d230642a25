/*
 * Collects what the player does with the HUD's driving controls and offers it to the rest of the
 * game. The registered operations write shared static values, and other code reads those directly
 * or through the ShooterControls and PlayerDriveInput services that awake sets up and onDestroy
 * withdraws. Get-in and leave requests meet in one driving value, with a lock timer that update
 * runs down. Being static, the inputs and the request outlive the instance that wrote them.
 */
#include "vehicles/GameControl.h"

#include "combat/AIContoller.h"
#include "core/CustomGameManager.h"
#include "core/SceneRefs.h"
#include "missions/MapMarker.h"
#include "missions/MissionPoint.h"
#include "missions/TargetLocator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace vyr {

namespace {

constexpr std::string_view logName = "GameControl";

} // namespace

// The strings are separate from the C++ names, so renaming a member does not rename what is
// registered. The static inputs are not listed; their operations are the way in.
void GameControl::reflect(TypeBuilder<GameControl>& t) {
    using G = GameControl;
    t.field("steerSlider", &G::steerSlider)
        .field("controlMode", &G::controlMode)
        .field("getInVehicle", &G::getInVehicle)
        .field("getInVehicle1", &G::getInVehicle1)
        .state("vehicleCamera", &G::vehicleCamera)
        .state("drivingTimer", &G::drivingTimer)
        .op("HeliAccelForward", &G::HeliAccelForward)
        .op("HeliAccelBackward", &G::HeliAccelBackward)
        .op("VehicleAccelForward", &G::VehicleAccelForward)
        .op("VehicleAccelBack", &G::VehicleAccelBack)
        .op("VehicleHandBrake", &G::VehicleHandBrake)
        .op("VehicleShift", &G::VehicleShift)
        .op("GetInVehicle", &G::GetInVehicle)
        .op("GetInVehicle1", &G::GetInVehicle1)
        .op("GetOutVehicle", &G::GetOutVehicle)
        .op("Jumping", &G::Jumping)
        .op("CameraSwitch", &G::CameraSwitch);
}

// An instance that fails to claim the slot registers no services, so it cannot displace the one in
// charge.
void GameControl::awake() {
    if (!manager.claim(this))
        return;
    world().services().set<ShooterControls>(this);
    world().services().set<PlayerDriveInput>(this);
}

void GameControl::start() {
    // Fetched a single time; if it stays unset, CameraSwitch only warns.
    if (AIContoller* population = AIContoller::manager.get())
        vehicleCamera = population->vehicleCamera;
    else
        log::warnOnce(
            "GameControl.AIContoller",
            "GameControl: no population manager, so there is no vehicle camera to switch");
}

void GameControl::update() {
    // The clamp has to end on exactly 0, because the request methods compare the timer with 0.
    // With 0.01 s left and a frame of 0.016 s the result is 0, not -0.006.
    drivingTimer = std::max(0.0f, drivingTimer - time().deltaTime());
}

// Only the instance holding the slot cleans up, and it withdraws a service only if that still
// points to itself, so a replacement set meanwhile survives.
void GameControl::onDestroy() {
    if (!manager.holds(this))
        return;
    Services& services = world().services();
    if (services.get<ShooterControls>() == this)
        services.set<ShooterControls>(nullptr);
    if (services.get<PlayerDriveInput>() == this)
        services.set<PlayerDriveInput>(nullptr);
    manager.clear();
}

void GameControl::HeliAccelForward(bool held) {
    heliForward = held;
}

void GameControl::HeliAccelBackward(bool held) {
    heliBackward = held;
}

void GameControl::VehicleAccelForward(float value) {
    accelFwd = value;
}

void GameControl::VehicleAccelBack(float value) {
    accelBack = value;
}

void GameControl::VehicleHandBrake(bool held) {
    brake = held;
}

void GameControl::VehicleShift(bool held) {
    shift = held;
}

// Ignores the lock and starts it afresh: a get-in press always counts and puts off leaving for
// another 3 seconds.
void GameControl::GetInVehicle() {
    driving = true;
    drivingTimer = requestLockSeconds;
}

void GameControl::GetInVehicle1() {
    // The mission is set up only when no lock runs, so a second press within 3 seconds does not
    // advance the mission point again.
    if (drivingTimer == 0) {
        if (CustomGameManager* game = CustomGameManager::Instance.get()) {
            const int mission = CustomGameManager::currentMissionNumber;
            if (mission <= 0) {
                if (GameObject* first =
                        entryOf(game->MissionObjects, 0, logName, "MissionObjects")) {
                    if (MapMarker* marker = first->getComponent<MapMarker>())
                        marker->setMarkerActive(true);
                    if (Transform* child = first->transform().child(0))
                        child->gameObject().setActive(true);
                }
                if (MissionPoint* point = MissionPoint::instance.get()) {
                    // Steps forward but not past 1: index 0 becomes 1, and 1 stays 1.
                    point->index = std::min(point->index + 1, 1);
                    Transform* target =
                        entryOf(point->targets, point->index, "MissionPoint", "targets");
                    if (TargetLocator* pointer = TargetLocator::instance.get(); pointer && target)
                        pointer->setTarget(target, true);
                } else {
                    log::warnOnce("GameControl.MissionPoint",
                                  "GameControl: no current mission point to advance");
                }
            }
            // With mission 0 this is the same entry whose marker was switched on above.
            if (GameObject* object =
                    entryOf(game->MissionObjects, mission, logName, "MissionObjects"))
                object->setActive(true);
        } else {
            log::warnOnce("GameControl.CustomGameManager",
                          "GameControl: no game manager, so the mission get-in sets up nothing");
        }
    }
    // Happens in every case, even while locked or without a game manager, so the player can still
    // drive.
    driving = true;
    drivingTimer = requestLockSeconds;
}

// A press 2 seconds after getting in is dropped; one after the full 3 seconds counts. Leaving
// starts the lock too, which then holds back the mission setup.
void GameControl::GetOutVehicle() {
    if (drivingTimer != 0)
        return;
    driving = false;
    drivingTimer = requestLockSeconds;
}

void GameControl::Jumping() {
    jump = true;
}

void GameControl::CameraSwitch() {
    if (VehicleCamera* camera = vehicleCamera.get())
        camera->SwitchView();
    else
        warnUnsetReference(logName, "vehicleCamera");
}

// Reading clears the request, so one press yields one jump. A press waits until it is taken, and
// several before that count as one.
bool GameControl::takeJumpRequest() {
    const bool pressed = jump;
    jump = false;
    return pressed;
}

TouchDriveControls GameControl::touchControls() const {
    TouchDriveControls c;
    c.accelFwd = accelFwd;
    c.accelBack = accelBack;
    // Without a slider the vehicle steers straight.
    c.steerSlider = steerSlider ? steerSlider->value : 0.0f;
    c.brake = brake;
    c.shift = shift;
    return c;
}

} // namespace vyr
