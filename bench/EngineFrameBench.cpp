// What one frame of a busy city block costs: 10,000 scene objects, each with one behaviour.
// Behaviours without a per-frame hook must cost nothing once the world has dropped them from
// its Update list, so the half-idle block should take about half the time of the busy one.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kObjectCount = 10000;
constexpr double kFrameSeconds = 1.0 / 60.0;

// Walks along X at one metre per second: the least work a real Update does.
class Drifter : public vyr::Component {
protected:
    void update() override {
        vyr::Transform& t = transform();
        t.setLocalPosition(t.localPosition() + vyr::Vector3{time().deltaTime(), 0, 0});
    }
};

// Configured once and never ticks (a trigger volume, a spawn marker).
class Marker : public vyr::Component {};

// Every `idleEvery`-th object gets a Marker instead of a Drifter (0: all drift).
void buildBlock(vyr::World& world, int idleEvery, std::vector<vyr::GameObject*>& drifting) {
    for (int i = 0; i < kObjectCount; ++i) {
        vyr::GameObject& o = world.createObject("Prop " + std::to_string(i));
        if (idleEvery > 0 && i % idleEvery == 0) {
            o.addComponent<Marker>();
        } else {
            o.addComponent<Drifter>();
            drifting.push_back(&o);
        }
    }
    // Start runs, and hookless types leave the tick lists, during the first frames.
    for (int i = 0; i < 3; ++i)
        world.frame(kFrameSeconds);
}

void runFrames(benchmark::State& state, int idleEvery) {
    vyr::World world;
    std::vector<vyr::GameObject*> drifting;
    buildBlock(world, idleEvery, drifting);
    const float startX = drifting.empty() ? 0 : drifting.front()->transform().localPosition().x;
    for (auto _ : state)
        world.frame(kFrameSeconds);
    if (!drifting.empty() && !(drifting.front()->transform().localPosition().x > startX)) {
        state.SkipWithError("the drifters did not move: Update was not called");
        return;
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
    state.counters["updating"] = double(drifting.size());
}

void BM_FrameWith10kUpdatingObjects(benchmark::State& state) {
    runFrames(state, 0);
}
BENCHMARK(BM_FrameWith10kUpdatingObjects);

void BM_FrameWith10kObjectsHalfWithoutUpdate(benchmark::State& state) {
    runFrames(state, 2);
}
BENCHMARK(BM_FrameWith10kObjectsHalfWithoutUpdate);

// No object ticks at all: what is left is the frame's fixed cost per object.
void BM_FrameWith10kObjectsNoneUpdating(benchmark::State& state) {
    runFrames(state, 1);
}
BENCHMARK(BM_FrameWith10kObjectsNoneUpdating);

} // namespace
