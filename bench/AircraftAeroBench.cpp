// What the air costs per physics step: the drives and the surfaces of an airplane with 40
// surfaces (wings, tail, fuselage boxes, each with its debug force line) and 4 drives (two
// propellers blowing wash over the wings, a thruster and an animation driver), and of a
// helicopter whose main rotor is the helicopter model, flying over a ground the probe sees. The
// whole aircraft step has 20 µs; this share must stay well below. The step must not allocate:
// the tests' allocation counter, linked into every bench, counts heap allocations during the timed
// steps and this program reports them per step.

#include "flight/GAircraft.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using vyr::GAircraft;
using vyr::GameObject;
using vyr::TDriveType;
using vyr::Vector3;

struct Flight {
    vyr::World world;
    vyr::PhysicsWorld physics{world};
    GameObject& object = world.createObject("Aircraft");
    vyr::RigidBody& body = *object.addComponent<vyr::RigidBody>();
    GAircraft& aircraft = *object.addComponent<GAircraft>();

    Flight() {
        GameObject& ground = world.createObject("Runway");
        ground.setLayer(8);
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<vyr::BoxCollider>()->size = {2000, 1, 2000};
        object.transform().setPosition({0, 12, 0});
        body.mass = 1200;
        body.useGravity = false;
        aircraft.rigidbody = &body;
        aircraft.simulationFirstFrames = 0;
        aircraft.simulationFirstFrames_complete = true;
        aircraft.simulationForcesActive = true;
        aircraft.kineticsGroundEffect = vyr::TGroundEffectType::airplanesoft2;
        aircraft.inputThrottle().output = 0.8f;
        physics.syncTransforms();
    }

    GameObject& child(const std::string& name, Vector3 local, Vector3 scale) {
        GameObject& o = world.createObject(name);
        o.transform().setParent(&object.transform(), false);
        o.transform().setLocalPosition(local);
        o.transform().setLocalScale(scale);
        return o;
    }

    void surface(int index, Vector3 local, Vector3 scale) {
        GameObject& o = child("surface" + std::to_string(index), local, scale);
        auto& s = aircraft.labeled_surfaces[size_t(aircraft.labeled_surfaces_count++)];
        s.gameObject = &o;
        s.cachedXScale = scale.x;
        s.cachedYScale = scale.y;
        s.cachedZScale = scale.z;
        s.cachedXSurface = scale.y * scale.z;
        s.cachedYSurface = scale.x * scale.z;
        s.cachedZSurface = scale.x * scale.y;
        s.lineRenderer = o.addComponent<vyr::LineRenderer>();
        if (index % 4 == 0)
            s.faces[vyr::surface_faces::index(vyr::surface_faces::Z, 0)].behaviour =
                vyr::TSurfaceBehaviourType::laminar_analysis;
        s.lastPosition = o.transform().position();
    }

    GAircraft::LabeledSurfaceDriveDesc& drive(int index, Vector3 local, TDriveType type) {
        GameObject& o = child("drive" + std::to_string(index), local, {1, 1, 1});
        auto& d = aircraft.labeled_surfacedrives[size_t(aircraft.labeled_surfacedrives_count++)];
        d.gameObject = &o;
        d.type = type;
        d.lineRenderer = o.addComponent<vyr::LineRenderer>();
        d.shaftOutputPivotId = "drive" + std::to_string(index);
        d.lastPosition = o.transform().position();
        return d;
    }

    // Flies on at 50 m/s along +z: the surfaces measure their flow from their displacement.
    void step() {
        vyr::Transform& t = object.transform();
        t.setPosition(t.position() + Vector3{0, 0, 50 * world.time().fixedDeltaTime()});
        aircraft.rigidbodyVelocity = {0, 0, 50};
        aircraft.ProcessDrives();
        aircraft.ProcessLiftnDrag();
    }
};

void buildAirplane(Flight& f) {
    for (int i = 0; i < 40; ++i) {
        const float x = float(i % 10) - 4.5f, z = float(i / 10) * 1.5f - 2;
        f.surface(i, {x, 0, z}, {1, i % 3 == 0 ? 0.1f : 0.4f, 1.2f});
    }
    f.drive(0, {-2, 0, 2.5f}, TDriveType::propeller).drive_rpm = 2000;
    f.drive(1, {2, 0, 2.5f}, TDriveType::propeller).drive_rpm = 2000;
    f.drive(2, {0, 0, -3}, TDriveType::turbofan).throttleRpmConversionRatio = 500;
    f.drive(3, {0, 1, 0}, TDriveType::sin).drive_rpm = 60;
}

void buildHelicopter(Flight& f) {
    for (int i = 0; i < 20; ++i)
        f.surface(i, {float(i % 4) - 1.5f, 0, float(i / 4) - 2}, {1, 0.5f, 1});
    auto& rotor = f.drive(0, {0, 2, 0}, TDriveType::rotor_basic);
    rotor.poweredFactor = 1;
    rotor.bladeLength = 5;
    rotor.bladeMass = 100;
    rotor.bladeNumber = 4;
    f.drive(1, {0, 1, -6}, TDriveType::sin).drive_rpm = 1200;
}

void run(benchmark::State& state, void (*build)(Flight&)) {
    Flight f;
    build(f);
    for (int i = 0; i < 10; ++i)
        f.step(); // named values and caches settle
    const vyr::test::AllocationCounter allocations;
    for (auto _ : state) {
        f.step();
        benchmark::DoNotOptimize(f.aircraft.total_surfaces);
    }
    const size_t allocated = allocations.count();
    state.counters["allocationsPerStep"] = double(allocated) / double(state.iterations());
    if (allocated != 0)
        state.SkipWithError("the step allocated");
    if (!(f.aircraft.total_surfaces > 0))
        state.SkipWithError("no surface met the air");
}

void AirplaneSurfacesAndDrives(benchmark::State& state) {
    run(state, buildAirplane);
}
BENCHMARK(AirplaneSurfacesAndDrives)->Unit(benchmark::kMicrosecond);

void HelicopterSurfacesAndDrives(benchmark::State& state) {
    run(state, buildHelicopter);
}
BENCHMARK(HelicopterSurfacesAndDrives)->Unit(benchmark::kMicrosecond);

} // namespace
