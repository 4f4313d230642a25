// Selection: which vehicle a door handle the character stands at belongs to, whether the player
// asks to get in, and which sequence that starts. Also the get-in buttons and the music.

#include "combat/DriverCollider.h"
#include "core/CustomGameManager.h"
#include "core/SceneRefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/kits/traffic/BikeController.h"
#include "platform/kits/traffic/CarController.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/Collider.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/GameControl.h"
#include "vehicles/HelicopterControl.h"

namespace vyr {

namespace {

// The tag decides which get-in button belongs to a handle, and only the ordinary one is searched
// for a seated driver.
constexpr std::string_view handleTag = "HandleTrigger";
constexpr std::string_view missionHandleTag = "HandleTrigger1";

} // namespace

// Shows the button and, once the player asks, tries the routes in a fixed order. The helicopter
// comes before the car because its root can carry CarComponents too and the car route would claim
// it. A route returns true as soon as it recognises its vehicle, even if that cannot be boarded,
// so no later route tries the same object.
void DriveVehicle::onTriggerStay(Collider& other) {
    const bool ordinaryHandle = other.gameObject().compareTag(handleTag);
    if (!ordinaryHandle && !other.gameObject().compareTag(missionHandleTag))
        return;
    showButton(!ordinaryHandle, true);
    if (!enterRequested())
        return;
    switchMusic(drivingMusic);
    GameObject& root = other.transform().root().gameObject();
    if (selectHelicopter(root) || selectCar(other, root, ordinaryHandle) || selectBike(root))
        return;
    selectTankRoute(other, root);
}

void DriveVehicle::onTriggerExit(Collider& other) {
    // Switching the rider's collider off reports its handle as left: the character is still at
    // the vehicle, so nothing changes while a sequence runs.
    if (gettingOnCar || gettingOnBike || gettingOnTank || gettingOnHeli)
        return;
    // The same tag test as on entering, so that leaving some unrelated trigger neither hides a
    // button nor changes the music.
    const bool ordinaryHandle = other.gameObject().compareTag(handleTag);
    if (!ordinaryHandle && !other.gameObject().compareTag(missionHandleTag))
        return;
    showButton(!ordinaryHandle, false);
    switchMusic(WalkingMusic);
}

// Without a control state the keyboard mode applies, and without an input service nothing is
// requested. In touch mode the request is the shared driving value, which stays set until
// GetOutVehicle clears it, so it is a standing wish and not a single press.
bool DriveVehicle::enterRequested() const {
    const GameControl* control = GameControl::manager.get();
    const int mode = control ? control->controlMode : ShooterControls::keyboardMode;
    if (mode == ShooterControls::keyboardMode) {
        const Input* input = world().services().get<Input>();
        return input && input->getKey(Key::F);
    }
    return mode == ShooterControls::touchMode && GameControl::driving;
}

// In touch mode this is the exact opposite of enterRequested. In keyboard mode both give the same
// answer for the same key, and the state of the sequence decides what it means. A mode that is
// neither of the two requests nothing.
bool DriveVehicle::exitRequested() const {
    const GameControl* control = GameControl::manager.get();
    const int mode = control ? control->controlMode : ShooterControls::keyboardMode;
    if (mode == ShooterControls::keyboardMode) {
        const Input* input = world().services().get<Input>();
        return input && input->getKey(Key::F);
    }
    return mode == ShooterControls::touchMode && !GameControl::driving;
}

// The controller may sit on a child, while door, handle and seat come from the CarComponents on
// the root.
bool DriveVehicle::selectHelicopter(GameObject& root) {
    HelicopterControl* heli = root.getComponentInChildren<HelicopterControl>();
    if (!heli)
        return false;
    carComponents = root.getComponent<CarComponents>();
    CarComponents* c = carComponents.get();
    // Without CarComponents these become null, which also drops what an earlier vehicle left
    // behind and makes boardable refuse.
    door = c ? c->door : nullptr;
    handleTrigger = c ? c->handleTrigger : nullptr;
    sitPoint = c ? c->sitPoint : nullptr;
    if (!boardable("DriveVehicle.heli", "helicopter"))
        return true;
    // HelicopterControl is a plain interface and no Component, so the reference needs a cast
    // across to the object's Component side.
    HeliController = dynamic_cast<Component*>(heli);
    setFlags(false, false, false, true);
    showButton(false, false);
    return true;
}

// Fills in the references that runCarSequence works on before the flag is raised, since a raised
// flag means they are ready to use.
bool DriveVehicle::selectCar(Collider& other, GameObject& root, bool ordinaryHandle) {
    CarComponents* car = root.getComponent<CarComponents>();
    if (gettingOnBike || !car)
        return false;
    // An unarmed car passes false here, which takes away controls that an armed one had brought
    // up.
    showTankControls(car->isWeaponaryVehicle);
    carComponents = car;
    // The driver may be missing; the sequence checks for it before changing the vehicle's status.
    m_AIVehicle = root.getComponent<TrafficDriver>();
    m_VehicleControl = root.getComponent<CarController>();
    door = car->door;
    handleTrigger = car->handleTrigger;
    sitPoint = car->sitPoint;
    if (!boardable("DriveVehicle.car", "car"))
        return true;
    if (ordinaryHandle) {
        // The driver noted here is the one runCarSequence sends the GetOut trigger to as the door
        // opens.
        if (DriverCollider* seat = other.gameObject().getComponent<DriverCollider>()) {
            inCarCharacter = seat->driver;
            seat->isOut = true;
        }
    }
    setFlags(true, false, false, false);
    showButton(false, false);
    return true;
}

bool DriveVehicle::selectBike(GameObject& root) {
    BikeComponents* bike = root.getComponent<BikeComponents>();
    if (gettingOnCar || !bike)
        return false;
    // Unless a bike is already being boarded, selectCar has turned this root down for having no
    // CarComponents, so the value is false.
    showTankControls(root.getComponent<CarComponents>() != nullptr);
    bikeComponents = bike;
    m_AIVehicle = root.getComponent<TrafficDriver>();
    m_BikeControl = root.getComponent<BikeController>();
    handleTrigger = bike->handleTrigger;
    sitPoint = bike->sitPoint;
    if (!boardable("DriveVehicle.bike", "bike"))
        return true;
    setFlags(false, true, false, false);
    showButton(false, false);
    return true;
}

bool DriveVehicle::selectTankRoute(Collider& other, GameObject& root) {
    // With a sequence under way the references stay as they are, so staying in the trigger cannot
    // swap the vehicle.
    if (gettingOnCar || gettingOnBike || gettingOnTank || gettingOnHeli)
        return false;
    // The root carries no vehicle components here (the car route would have taken it), so the
    // tank's own components come from the handle's object, its driver and controller from the
    // root.
    CarComponents* tank = other.gameObject().getComponent<CarComponents>();
    // An unarmed vehicle's components on a handle do not make it a tank.
    if (!tank || !tank->isWeaponaryVehicle)
        return false;
    carComponents = tank;
    m_AIVehicle = root.getComponent<TrafficDriver>();
    m_VehicleControl = root.getComponent<CarController>();
    door = tank->door;
    handleTrigger = tank->handleTrigger;
    sitPoint = tank->sitPoint;
    if (!boardable("DriveVehicle.tank", "tank"))
        return true;
    setFlags(false, false, true, false);
    showButton(false, false);
    return true;
}

// Called after the references are assigned and before any flag is raised, so a refusal starts no
// sequence. The door is not required, only the animator, the handle and the seat. The cause is
// passed in so that each kind of vehicle is warned about separately.
bool DriveVehicle::boardable(std::string_view cause, std::string_view what) const {
    if (!m_Animator) {
        log::warnOnce("DriveVehicle.animator",
                      "DriveVehicle on {}: the character has no animator, so it cannot board",
                      gameObject().path());
        return false;
    }
    if (!handleTrigger || !sitPoint) {
        log::warnOnce(cause, "DriveVehicle: a {} without a door handle or seat cannot be boarded",
                      what);
        return false;
    }
    return true;
}

// Writes all four together, so raising one flag lowers the others. Callers pass a single true,
// which keeps two sequences from running at once.
void DriveVehicle::setFlags(bool car, bool bike, bool tank, bool heli) {
    gettingOnCar = car;
    gettingOnBike = bike;
    gettingOnTank = tank;
    gettingOnHeli = heli;
}

void DriveVehicle::showTankControls(bool shown) const {
    if (CustomGameManager* manager = CustomGameManager::Instance.get())
        manager->tankTouchPad(shown);
    else
        log::warnOnce("DriveVehicle.tankTouchPad",
                      "DriveVehicle: no game manager, so the tank controls stay as they are");
}

void DriveVehicle::showButton(bool missionButton, bool shown) const {
    // Without a control state there is no button to change, but boarding by key still works.
    GameControl* control = GameControl::manager.get();
    if (!control) {
        log::warnOnce("DriveVehicle.GameControl",
                      "DriveVehicle: no vehicle control state, so no get-in button is shown");
        return;
    }
    if (missionButton)
        setShown(control->getInVehicle1, "GameControl", "getInVehicle1", shown);
    else
        setShown(control->getInVehicle, "GameControl", "getInVehicle", shown);
}

void DriveVehicle::switchMusic(const AudioClipPtr& clip) const {
    // A missing audio source is accepted without a warning, since boarding does not depend on the
    // music.
    AudioSource* music = myAudiosource.get();
    if (!music)
        return;
    music->clip = clip;
    music->play();
}

} // namespace vyr
