// A headless frame of the city's mission objects in steady play: nine mission givers with their
// triggers and markers, a start trigger whose passengers walk toward it, the pointer turning
// toward a moving target, the player walking about. The mission objects' per-frame work (the
// pointer's turn, the passengers' walk) must not allocate: the tests' allocation counter, linked
// into every bench, counts heap allocations during the timed frames and this program reports them
// per frame.

#include "game/GameTypes.h"
#include "missions/MapMarker.h"
#include "missions/MissionPoint.h"
#include "missions/MissionStartScript.h"
#include "missions/TargetLocator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {

using vyr::GameObject;
using vyr::Vector3;

struct City {
    vyr::World world;
    vyr::PhysicsWorld physics{world};
    GameObject* player = nullptr;
    GameObject* girls = nullptr;
    GameObject* target = nullptr;
    int frame = 0;

    City() {
        vyr::registerGameTypes();
        for (int i = 0; i < 9; ++i) {
            GameObject& giver =
                trigger("Mission Giver " + std::to_string(i), {float(i) * 30 - 120, 0, 40});
            world.createObject("Marker", &giver.transform());
            giver.addComponent<vyr::MapMarker>();
            giver.addComponent<vyr::MissionPoint>();
        }
        GameObject& start = trigger("Mission Start", {0, 0, 0});
        auto* script = start.addComponent<vyr::MissionStartScript>();
        girls = &world.createObject("Girls");
        girls->transform().setPosition({1e6f, 0, 0}); // far enough to walk for the whole run
        script->Girls = girls;

        GameObject& locator = world.createObject("Target Locator");
        GameObject& arrow = world.createObject("Arrow", &locator.transform());
        auto* pointer = locator.addComponent<vyr::TargetLocator>();
        pointer->Pointer = &arrow.transform();
        target = &world.createObject("Target");
        pointer->setTarget(&target->transform(), true);

        player = &world.createObject("Player", nullptr, false);
        player->setTag("Player");
        player->addComponent<vyr::RigidBody>()->isKinematic = true;
        player->addComponent<vyr::BoxCollider>();
        world.release(*player);

        world.frame(1.0 / 60);
        script->SitGirls = true;
    }

    GameObject& trigger(const std::string& name, Vector3 at) {
        GameObject& o = world.createObject(name, nullptr, false);
        o.transform().setPosition(at);
        auto* sphere = o.addComponent<vyr::SphereCollider>();
        sphere->radius = 2;
        sphere->isTrigger = true;
        world.release(o);
        return o;
    }

    void step() {
        ++frame;
        const float t = float(frame) / 60;
        player->transform().setPosition({20 * std::sin(t), 0, 20});
        target->transform().setPosition({50 * std::cos(t), 0, 50 * std::sin(t)});
        world.frame(1.0 / 60);
    }
};

void MissionObjectsFrame(benchmark::State& state) {
    City city;
    for (int i = 0; i < 60; ++i)
        city.step(); // pairs, lists and caches settle
    const vyr::test::AllocationCounter allocations;
    for (auto _ : state) {
        city.step();
        benchmark::DoNotOptimize(city.girls->transform().position());
    }
    const size_t allocated = allocations.count();
    state.counters["allocationsPerFrame"] = double(allocated) / double(state.iterations());
    if (allocated != 0)
        state.SkipWithError("the frame allocated");
}
BENCHMARK(MissionObjectsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
