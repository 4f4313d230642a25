#include "vehicles/BoardingTestSupport.h"

#include "combat/AIContoller.h"
#include "combat/DriverCollider.h"
#include "core/CustomGameManager.h"
#include "core/GameConfiguration.h"
#include "game/GameTypes.h"
#include "missions/MapMarker.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/input/InputEvent.h"
#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/shooter/ThirdPersonController.h"
#include "platform/kits/shooter/ThirdPersonInput.h"
#include "platform/kits/traffic/BikeController.h"
#include "platform/kits/traffic/CarController.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/kits/traffic/VehicleCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"
#include "vehicles/DriveVehicle.h"
#include "vehicles/GameControl.h"

#include <stdexcept>

namespace vyr::test {

namespace {

// These fields are static and outlive a test, so the fixture clears them both when it is built and
// when it is destroyed; otherwise a pressed control would leak into the next test.
void resetControlState() {
    GameControl::heliForward = false;
    GameControl::heliBackward = false;
    GameControl::accelFwd = 0;
    GameControl::accelBack = 0;
    GameControl::shift = false;
    GameControl::brake = false;
    GameControl::driving = false;
    GameControl::jump = false;
}

// Uses a short generated tone, so no sound file is needed, and turns playOnAwake off so the source
// does not start by itself when it wakes.
AudioSource* soundChild(GameObject& root, const std::string& name, World& world) {
    GameObject& o = world.createObject(name, &root.transform());
    auto* source = o.addComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = AudioClip::tone(name, 440, 0.2f);
    return source;
}

} // namespace

// Folds the upper half of the circle to negative angles, so a small turn either way reads as a
// small number: 350 becomes -10, while 180 stays 180.
float localYaw(const Transform& t) {
    float yaw = t.localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
}

BoardingTest::BoardingTest() {
    registerGameTypes();
    useProjectAssets();
    useProjectBindings(input);
    animation = std::make_unique<AnimationSystem>(world);
    audio = std::make_unique<AudioSystem>(world, false);
    resetControlState();
}

BoardingTest::~BoardingTest() {
    resetControlState();
}

// Both buttons start hidden. The mode and the button references are filled in before the release,
// so they are in place when the component wakes.
GameControl& BoardingTest::control(int mode) {
    getInButton = &world.createObject("Get In Button");
    getInButton->setActive(false);
    missionButton = &world.createObject("Mission Get In Button");
    missionButton->setActive(false);
    GameObject& o = world.createObject("Game Control", nullptr, false);
    controlState = o.addComponent<GameControl>();
    controlState->controlMode = mode;
    controlState->getInVehicle = getInButton;
    controlState->getInVehicle1 = missionButton;
    world.release(o);
    return *controlState;
}

AIContoller& BoardingTest::population() {
    GameObject& onFoot = world.createObject("Player Camera");
    onFoot.addComponent<Camera>();
    playerCamera = onFoot.addComponent<ThirdPersonCamera>();
    // Held back so that the vehicle camera is already disabled when it wakes, leaving the on-foot
    // camera as the one in use at the start.
    GameObject& driving = world.createObject("Vehicle Camera", nullptr, false);
    driving.addComponent<Camera>();
    vehicleCamera = driving.addComponent<VehicleCamera>();
    vehicleCamera->setEnabled(false);
    world.release(driving);
    GameObject& o = world.createObject("AI Controller", nullptr, false);
    populationManager = o.addComponent<AIContoller>();
    populationManager->playerCamera = playerCamera;
    populationManager->vehicleCamera = vehicleCamera;
    world.release(o);
    return *populationManager;
}

CustomGameManager& BoardingTest::gameManager(int missions) {
    profile = std::make_unique<GameProfile::Binding>(world);
    prefs.setInt(GameConfiguration::gameKey(GameConfiguration::gameMode), 1);
    tankPad = &world.createObject("Tank Touch Pad");
    tankPad->setActive(false);
    tankFireButton = &world.createObject("Tank Fire Button");
    tankFireButton->setActive(false);
    GameObject& o = world.createObject("Game Manager", nullptr, false);
    game = o.addComponent<CustomGameManager>();
    game->touchPadZ = tankPad;
    game->tankShootBtn = tankFireButton;
    for (int i = 0; i < missions; ++i) {
        GameObject& giver = world.createObject("Mission " + std::to_string(i), nullptr, false);
        giver.addComponent<MapMarker>()->setEnabled(false);
        world.createObject("Marker", &giver.transform()).setActive(false);
        giver.setActive(false);
        world.release(giver);
        game->MissionObjects.emplace_back(&giver);
        missionGivers.push_back(&giver);
    }
    world.release(o);
    return *game;
}

// The template is placed first and the boarding component is added to the live character, with its
// references set before any frame runs.
DriveVehicle& BoardingTest::player(Vector3 feet) {
    GameObject& hero = place("ShooterPlayer", feet);
    boarding = hero.addComponent<DriveVehicle>();
    boarding->characterComponents.myCollider = hero.getComponent<CharacterController>();
    boarding->characterComponents.myThirdPerson_Controller = hero.getComponent<ThirdPersonInput>();
    boarding->characterComponents.myThirdPerson_vController =
        hero.getComponent<ThirdPersonController>();
    // Null unless population() ran earlier; the character then simply has no camera following it.
    if (playerCamera)
        playerCamera->target = &hero.transform();
    return *boarding;
}

// Builds the root held back, adds handle, seat and optional driver, then the parts of the chosen
// kind, and releases it once wired. The returned struct leaves the parts a kind lacks null: a bike
// has no door or door sounds, and only the helicopter kind has a helicopter.
TestVehicle BoardingTest::vehicle(VehicleKind kind, Vector3 position, const std::string& handleTag,
                                  bool withDriver) {
    TestVehicle v;
    GameObject& root = world.createObject("Test Vehicle", nullptr, false);
    v.root = &root;
    root.setTag("Vehicle");
    root.setLayer(world.settings().nameToLayer("Vehicle"));
    // The body box is 1 high and centred on the root, so raising the root by 0.5 rests its
    // underside at the given position.
    root.transform().setPosition(position + Vector3{0, 0.5f, 0});
    // Kinematic, so gravity and contacts leave the vehicle where the test parked it.
    root.addComponent<RigidBody>()->isKinematic = true;
    root.addComponent<BoxCollider>()->size = {1.8f, 1, 4};
    auto* traffic = root.addComponent<TrafficDriver>();
    traffic->vehicleStatus =
        kind == VehicleKind::Bike ? VehicleStatus::EmptyOff : VehicleStatus::AI;

    GameObject& handle = world.createObject("Door Handle", &root.transform());
    v.handle = &handle;
    handle.setTag(handleTag);
    handle.setLayer(world.settings().nameToLayer("Trigger"));
    // The -0.5 cancels the root's lift. With its centre at 0.8 and a height of 1.6, the trigger
    // then spans from the given position's height to 1.6 above it, about where a standing
    // character is.
    handle.transform().setLocalPosition({-1.5f, -0.5f, 0});
    auto* box = handle.addComponent<BoxCollider>();
    box->isTrigger = true;
    box->center = {0, 0.8f, 0};
    box->size = {1, 1.6f, 1.2f};

    GameObject& seat = world.createObject("Sit Point", &root.transform());
    seat.transform().setLocalPosition({-0.4f, 0, 0.1f});
    v.seat = &seat.transform();
    // Created for whichever kind asks for one, but only cars and bikes get a reference to it
    // below.
    if (withDriver) {
        GameObject& d = world.createObject("Driver", &seat.transform());
        d.addComponent<Animator>()->controller = "TrafficDriver";
        d.addComponent<AudioSource>()->playOnAwake = false;
        v.driver = &d;
    }

    std::vector<Ref<Transform>> views;
    // Captures by reference and copies v.door and views when called, so it must run after both
    // have been filled in.
    auto configure = [&](CarComponents& car) {
        car.handleTrigger = &handle.transform();
        car.door = v.door;
        car.sitPoint = v.seat;
        car.isWeaponaryVehicle = kind == VehicleKind::Tank || kind == VehicleKind::TankOnHandle;
        car.cameraViewSetting.cameraViews = views;
        if (v.driver && kind == VehicleKind::Car)
            car.driver = &v.driver->transform();
    };
    if (kind == VehicleKind::Bike) {
        root.addComponent<BikeController>();
        auto* bike = root.addComponent<BikeComponents>();
        bike->handleTrigger = &handle.transform();
        bike->sitPoint = v.seat;
        if (v.driver)
            bike->driver = &v.driver->transform();
    } else {
        GameObject& door = world.createObject("Door", &root.transform());
        door.transform().setLocalPosition({-0.9f, 0.2f, 0.7f});
        v.door = &door.transform();
        auto* controller = root.addComponent<CarController>();
        v.openSound = soundChild(root, "Door Open Sound", world);
        v.closeSound = soundChild(root, "Door Close Sound", world);
        controller->openDoorSound = v.openSound;
        controller->closeDoorSound = v.closeSound;
        for (const char* name : {"View 1", "View 2", "View 3"})
            views.emplace_back(&world.createObject(name, &root.transform()).transform());
        // TankOnHandle leaves its root without these components; they go on the handle after the
        // release.
        if (kind != VehicleKind::TankOnHandle)
            configure(*root.addComponent<CarComponents>());
        if (v.driver && kind == VehicleKind::Car)
            handle.addComponent<DriverCollider>()->driver = v.driver->getComponent<Animator>();
        if (kind == VehicleKind::Helicopter) {
            GameObject& rotor = world.createObject("Rotor", &root.transform());
            v.helicopter = rotor.addComponent<TestHelicopter>();
        }
    }
    // Waking the root first matters for TankOnHandle: its components are then added to a live
    // handle, so the detaching is over before the handle is hung back.
    world.release(root);
    if (kind == VehicleKind::TankOnHandle) {
        // Vehicle components detach their object as they wake; a scene may hang it back.
        configure(*handle.addComponent<CarComponents>());
        handle.transform().setParent(&root.transform(), true);
    }
    return v;
}

GameObject& BoardingTest::ground() {
    GameObject& g = world.createObject("Ground", nullptr, false);
    g.setLayer(world.settings().nameToLayer("Ground"));
    auto* box = g.addComponent<BoxCollider>();
    box->size = {400, 2, 400};
    // Centred 1 below the origin with a height of 2, so the top face comes out at y = 0.
    box->center = {0, -1, 0};
    world.release(g);
    return g;
}

GameObject& BoardingTest::place(const std::string& name, Vector3 position, float yaw) {
    std::string error;
    const Template* t = world.scenes().templates().get(name, error);
    GameObject* o = t ? world.instantiate(*t, position, Quaternion::euler(0, yaw, 0)) : nullptr;
    // Covers both an unknown template and a failed instantiation; throwing ends the test here
    // instead of handing back a null reference.
    if (!o)
        throw std::runtime_error("cannot place " + name + ": " + error);
    return *o;
}

// Only queues the event, which is read by the next frames() call. One call with true keeps the key
// down until a call with false.
void BoardingTest::holdF(bool held) {
    if (held)
        input.push(input_event::KeyDown{Key::F});
    else
        input.push(input_event::KeyUp{Key::F});
}

bool BoardingTest::warned(const std::string& part) const {
    return captured.contains(part, log::Level::Warning);
}

} // namespace vyr::test
