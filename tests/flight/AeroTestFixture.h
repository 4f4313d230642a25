#pragma once
// What the surface and drive tests share: the test world with physics and one weightless aircraft
// body whose parts are added one by one as records, so a test computes one surface or drive without
// the start sequence or the whole step. Surfaces are "moved" by placing their previous position
// one fixed step behind, which is how the aircraft measures a surface's flow.

#include "flight/GAircraft.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

class AeroTest : public testing::Test, public PhysicsTestWorld {
protected:
    using LabeledSurfaceDesc = GAircraft::LabeledSurfaceDesc;
    using LabeledSurfaceDriveDesc = GAircraft::LabeledSurfaceDriveDesc;

    static constexpr float mass = 100; // kg of the aircraft body

    AeroTest();
    ~AeroTest() override;

    float dt() const { return fixedStep(); }
    // The air density, drag and lift factors the aircraft finds at a world height.
    static float airDensityAt(float height);
    static float kdragAt(float height) { return 10 * airDensityAt(height) * 0.5f; }
    static float kliftAt(float height) { return 10 * airDensityAt(height) * 0.5f; }

    // A labeled surface on a child at `local`, a box of the given world size.
    LabeledSurfaceDesc& addSurface(Vector3 local, Vector3 size);
    // The surface moves through still air at this world velocity.
    void moveSurface(SurfaceParams& surface, const GameObject& object, Vector3 velocity);
    void moveSurface(LabeledSurfaceDesc& surface, Vector3 velocity) {
        moveSurface(surface, *surface.gameObject, velocity);
    }
    // A labeled drive on a child at `local`, facing the aircraft's forward.
    LabeledSurfaceDriveDesc& addDrive(Vector3 local, TDriveType type);
    // The air moves at this velocity everywhere.
    void steadyWind(Vector3 wind);
    // A static ground whose top is at y = 0.
    void addGround();
    // One physics step of the body alone (the aircraft's own step does not run), so a test sees
    // the velocity the forces of one step gave.
    void stepBody() { physics.physicsStep(dt()); }

    GameObject& aircraftObject = world.createObject("Aircraft");
    RigidBody& body = *aircraftObject.addComponent<RigidBody>();
    GAircraft& aircraft = *aircraftObject.addComponent<GAircraft>();
};

} // namespace vyr::test
