// What the city costs: building it from its layout when the scene loads, navigation-mesh bake
// included (budget: under a second headless), and one headless frame of the city with its own
// traffic driving round its loops (budget: well under 2 ms). The frame also reports the heap
// allocations it makes.

#include "game/GameTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/app/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The services a headless city run has, the city not yet placed.
struct CityRun {
    vyr::World world;
    vyr::PhysicsWorld physics{world};
    vyr::NavMesh nav{world};
    vyr::AnimationSystem animation{world};
    vyr::RenderSystem render{world};

    CityRun() {
        vyr::registerGameTypes();
        const std::string assets = vyr::defaultAssetFolder().string();
        std::string error;
        if (!world.settings().load(assets + "/project.json", error))
            throw std::runtime_error(error);
        world.scenes().setAssetRoot(assets);
    }
    // Reads the template and layout, builds and wakes the city, bakes its mesh.
    void placeCity() {
        std::string error;
        const vyr::Template* t = world.scenes().templates().get("VyrCity", error);
        if (!t || !world.instantiate(*t))
            throw std::runtime_error("VyrCity: " + error);
        if (!nav.bake())
            throw std::runtime_error("bake: " + nav.lastError());
    }
};

void CityLoad(benchmark::State& state) {
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<CityRun>();
        state.ResumeTiming();
        run->placeCity();
        state.PauseTiming();
        objects = run->world.objectCount();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}
BENCHMARK(CityLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

void CityFrame(benchmark::State& state) {
    CityRun run;
    run.placeCity();
    // Past the first frames' starts and the cars settling onto their wheels.
    for (int i = 0; i < 120; ++i)
        run.world.frame(1.0 / 60.0);
    const vyr::test::AllocationCounter allocations;
    for (auto _ : state)
        run.world.frame(1.0 / 60.0);
    state.counters["allocationsPerFrame"] =
        double(allocations.count()) / double(state.iterations());
}
BENCHMARK(CityFrame)->Unit(benchmark::kMicrosecond);

} // namespace
