#pragma once
// What the flight simulation tests share: the test world with 3D physics and the engine's input
// with the game's own axis bindings (its events applied when a test says), an aircraft built in
// code, and a reset of the process-wide switches so one test's pause or drop step never leaks
// into the next.

#include "flight/AnyPivots.h"
#include "flight/GAircraft.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/InputPoll.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

inline void resetAircraftSwitches() {
    GAircraft::GAircraftDropPointVelocity = false;
    GAircraft::isSimulationPaused = false;
    GAircraft::isPhysicsPaused = false;
    GAircraft::singleton = nullptr;
    clearAnyPivots();
}

class FlightWorld : public ::testing::Test, public PhysicsTestWorld {
protected:
    void SetUp() override {
        resetAircraftSwitches();
        useProjectBindings(input);
        world.services().set<Input>(&input);
    }
    void TearDown() override { resetAircraftSwitches(); }

    // An aircraft object (no body unless asked) at the origin.
    GAircraft& makeAircraft(bool withBody, float mass = 100) {
        GameObject& o = world.createObject("Aircraft", nullptr, false);
        if (withBody) {
            auto* body = o.addComponent<RigidBody>();
            body->mass = mass;
            body->useGravity = false;
            body->drag = 0;
            body->angularDrag = 0;
            o.addComponent<BoxCollider>()->size = {1, 1, 1};
        }
        GAircraft* a = o.addComponent<GAircraft>();
        a->globalDebugNodes = false;
        aircraftObject = &o;
        return *a;
    }
    GameObject& addChild(const std::string& name, Vector3 position, Vector3 scale = {1, 1, 1}) {
        GameObject& c = world.createObject(name, &aircraftObject->transform());
        c.transform().setLocalPosition(position);
        c.transform().setLocalScale(scale);
        return c;
    }
    // Wakes what was built held back.
    void release() { world.release(*aircraftObject); }
    void press(Key key) { input.push(input_event::KeyDown{key}); }
    void releaseKey(Key key) { input.push(input_event::KeyUp{key}); }
    void axis(const std::string& name, float value) {
        input.push(input_event::AxisOverride{name, value});
    }
    // Applies the queued input events, as the start of a frame does.
    void applyInput() { input.beginFrame(0.02f); }

    Input input;
    GameObject* aircraftObject = nullptr;
};

// Test names from the cases' sentences.
inline std::string caseName(const char* sentence) {
    std::string n = sentence;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

} // namespace vyr::test
