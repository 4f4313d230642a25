// What one aircraft physics step costs: the trainer and the helicopter of assets/aircraft/ as
// the flight lab flies them, and a heavy aircraft of 40 surfaces and 4 drives built in code
// (goal: under 20 µs a step, Release). Then the lab's whole fixed step (aircraft, physics,
// trace row) against the bare physics step of the same body in the same world; "allocs" counts
// heap allocations per aircraft step (goal: none).

#include "flight/GAircraft.h"
#include "game/GameTypes.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "support/AllocationCounter.h"
#include "tools/flightlab/FlightLab.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace vyr;

// A lab with its aircraft past the start-up drop steps, flying on full throttle.
std::unique_ptr<FlightLab> flyingLab(const std::string& aircraft, float throttle) {
    registerGameTypes();
    FlightLabOptions o;
    o.aircraft = aircraft;
    o.seconds = 1e6;
    // The repository's assets, beside this file's folder.
    o.assets = (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
    o.frameTime = 0.02; // one physics step per frame
    o.held = {{"throttle", throttle}, {"elevator", 0.5f}};
    auto lab = std::make_unique<FlightLab>(o);
    std::string error;
    if (lab->setUp(error) != 0)
        return nullptr;
    for (int i = 0; i < 300; ++i)
        lab->frame();
    return lab;
}

void stepAircraft(benchmark::State& state, GAircraft& a) {
    const vyr::test::AllocationCounter allocations;
    for (auto _ : state)
        a.simulationStep();
    state.counters["allocs"] =
        double(allocations.count()) / double(std::max<int64_t>(1, state.iterations()));
}

void BM_TrainerStep(benchmark::State& state) {
    auto lab = flyingLab("trainer", 1);
    if (!lab) {
        state.SkipWithError("no trainer");
        return;
    }
    stepAircraft(state, *lab->aircraft());
}
BENCHMARK(BM_TrainerStep);

void BM_HelicopterStep(benchmark::State& state) {
    auto lab = flyingLab("helicopter", 0.3f);
    if (!lab) {
        state.SkipWithError("no helicopter");
        return;
    }
    stepAircraft(state, *lab->aircraft());
}
BENCHMARK(BM_HelicopterStep);

// 40 named surfaces (wings, tails and fuselage boxes) and 4 propellers, in the air.
void BM_FortySurfacesFourDrivesStep(benchmark::State& state) {
    registerGameTypes();
    World world;
    PhysicsWorld physics(world);
    GameObject& root = world.createObject("Heavy", nullptr, false);
    root.transform().setPosition({0, 500, 0});
    auto* body = root.addComponent<RigidBody>();
    body->mass = 5000;
    root.addComponent<BoxCollider>()->size = {2, 2, 12};
    auto* a = root.addComponent<GAircraft>();
    a->globalDebugNodes = false;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "part" + std::to_string(i) +
                                 (i % 4 == 3 ? "_surface_surfaceEnableThin:false_" : "_surface_");
        GameObject& c = world.createObject(name, &root.transform());
        c.transform().setLocalPosition(
            {float(i % 8) - 3.5f, float(i % 3) * 0.3f, float(i / 8) - 2});
        c.transform().setLocalScale({1.5f, 0.1f, 1});
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& d = world.createObject(
            "prop" + std::to_string(i) + "_drive_type:propeller_rpms:3000_", &root.transform());
        d.transform().setLocalPosition({float(i) * 2 - 3, 0, 4});
    }
    world.release(root);
    for (int i = 0; i < 120; ++i)
        world.frame(0.02);
    body->setVelocity({0, 0, 60});
    stepAircraft(state, *a);
}
BENCHMARK(BM_FortySurfacesFourDrivesStep);

// The lab's fixed step: the aircraft's step, the physics step and the trace row.
void BM_LabStep(benchmark::State& state) {
    auto lab = flyingLab("trainer", 1);
    if (!lab) {
        state.SkipWithError("no trainer");
        return;
    }
    for (auto _ : state)
        lab->frame();
    state.counters["steps/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LabStep);

// The same world's bare physics step (the trainer's body on its wheels, no aircraft step).
void BM_BarePhysicsStepOfTheSameBody(benchmark::State& state) {
    auto lab = flyingLab("trainer", 1);
    if (!lab) {
        state.SkipWithError("no trainer");
        return;
    }
    PhysicsWorld* physics = lab->world().services().get<PhysicsWorld>();
    for (auto _ : state)
        physics->physicsStep(0.02f);
    state.counters["steps/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BarePhysicsStepOfTheSameBody);

} // namespace
