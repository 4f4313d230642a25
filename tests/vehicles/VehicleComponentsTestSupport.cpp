#include "vehicles/VehicleComponentsTestSupport.h"

#include "game/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "vehicles/BikeComponents.h"
#include "vehicles/CarComponents.h"

namespace vyr::test {

VehicleComponentsTest::VehicleComponentsTest() {
    registerGameTypes();
    useProjectAssets();
}

VehicleComponentsTest::~VehicleComponentsTest() {
    log::setDebugGate(false);
}

ComponentCar VehicleComponentsTest::buildCar(Vector3 position) {
    GameObject& folder = world.createObject("Traffic");
    ComponentCar c;
    c.root = &world.createObject("Car", &folder.transform(), false);
    c.root->setTag("Vehicle");
    c.root->transform().setPosition(position);
    // Positions are relative to the parent: with the car at {10, 0, 0}, the handle at {-2, 0, 0.5}
    // stands at {8, 0, 0.5}.
    auto child = [&](const std::string& name, Transform& parent, Vector3 local) {
        GameObject& o = world.createObject(name, &parent);
        o.transform().setLocalPosition(local);
        return &o.transform();
    };
    c.handle = child("Door Handle", c.root->transform(), {-2, 0, 0.5f});
    c.door = child("Door", c.root->transform(), {-0.9f, 0.3f, 0.8f});
    c.seat = child("Sit Point", c.root->transform(), {-0.4f, 0.2f, 0.1f});
    c.seat->setLocalEulerAngles({0, 10, 0});
    Transform* point = child("Driver Point", c.root->transform(), {-0.4f, -0.2f, 0});
    c.driver = &child("Driver", *point, {})->gameObject();
    c.driver->addComponent<Animator>()->controller = "TrafficDriver";
    c.voice = c.driver->addComponent<AudioSource>();
    // Keeps the voice silent on waking, so a sound heard later was started by code.
    c.voice->playOnAwake = false;
    c.car = c.root->addComponent<CarComponents>();
    c.car->handleTrigger = c.handle;
    c.car->door = c.door;
    c.car->sitPoint = c.seat;
    c.car->driver = &c.driver->transform();
    return c;
}

ComponentBike VehicleComponentsTest::buildBike(Vector3 position) {
    GameObject& folder = world.createObject("Bikes");
    ComponentBike b;
    b.root = &world.createObject("Bike", &folder.transform(), false);
    b.root->transform().setPosition(position);
    GameObject& seat = world.createObject("Sit Point", &b.root->transform());
    seat.transform().setLocalPosition({0, 0.4f, -0.3f});
    b.seat = &seat.transform();
    GameObject& point = world.createObject("Driver Point", &b.root->transform());
    b.rider = &world.createObject("Driver", &point.transform());
    b.rider->addComponent<Animator>()->controller = "TrafficDriver";
    b.voice = b.rider->addComponent<AudioSource>();
    b.voice->playOnAwake = false;
    b.bike = b.root->addComponent<BikeComponents>();
    b.bike->sitPoint = b.seat;
    b.bike->driver = &b.rider->transform();
    return b;
}

// Returns null, with a test failure already recorded, when the template cannot be loaded; callers
// must check before using the result.
GameObject* VehicleComponentsTest::place(const std::string& templateName, Vector3 position,
                                         float yaw) {
    std::string error;
    const Template* t = world.scenes().templates().get(templateName, error);
    EXPECT_NE(t, nullptr) << error;
    return t ? world.instantiate(*t, position, Quaternion::euler(0, yaw, 0)) : nullptr;
}

GameObject& VehicleComponentsTest::mover(const std::string& name, const std::string& tag,
                                         Vector3 position) {
    GameObject& o = world.createObject(name, nullptr, false);
    o.setTag(tag);
    o.transform().setPosition(position);
    // Kinematic, so gravity and collisions do not shift it from where the test puts it.
    o.addComponent<RigidBody>()->isKinematic = true;
    o.addComponent<BoxCollider>();
    world.release(o);
    return o;
}

GameObject& VehicleComponentsTest::trigger(const std::string& name, const std::string& tag,
                                           Vector3 position) {
    GameObject& o = world.createObject(name, nullptr, false);
    o.setTag(tag);
    o.transform().setPosition(position);
    auto* box = o.addComponent<BoxCollider>();
    // Reaches 1 m to each side: a trigger at z = 20 spans z from 19 to 21.
    box->size = {2, 2, 2};
    box->isTrigger = true;
    world.release(o);
    return o;
}

} // namespace vyr::test
