// What reading the world pose of a deeply nested part costs (a wheel nut on a car on a ferry):
// after the root moved, the whole chain's cache is recomputed once; while nothing moves, a read
// is a cache hit.

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Chain {
    vyr::Transform* root;
    vyr::Transform* leaf;
};

// Each link is offset and turned against its parent, so every level does real work.
Chain buildChain(vyr::World& world, int depth) {
    vyr::Transform* root = &world.createObject("Link 0").transform();
    vyr::Transform* leaf = root;
    for (int i = 1; i < depth; ++i) {
        vyr::Transform& t = world.createObject("Link " + std::to_string(i), leaf).transform();
        t.setLocalPosition({0.5f, 0.25f, 1.0f});
        t.setLocalRotation(vyr::Quaternion::euler(5.0f, 10.0f, 2.0f));
        leaf = &t;
    }
    return {root, leaf};
}

void BM_WorldPoseReadDeepHierarchy(benchmark::State& state) {
    vyr::World world;
    const Chain chain = buildChain(world, int(state.range(0)));
    // Two root poses taken in turn, so the measured loop computes no trigonometry of its own.
    const vyr::Vector3 positions[2] = {{1, 0, 0}, {0, 0, 2}};
    const vyr::Quaternion rotations[2] = {vyr::Quaternion::euler(0, 30, 0),
                                          vyr::Quaternion::euler(0, -30, 0)};
    const vyr::Vector3 before = chain.leaf->position();
    size_t turn = 0;
    for (auto _ : state) {
        chain.root->setLocalPosition(positions[turn]);
        chain.root->setLocalRotation(rotations[turn]);
        turn ^= 1;
        benchmark::DoNotOptimize(chain.leaf->position());
        benchmark::DoNotOptimize(chain.leaf->rotation());
    }
    if (state.range(0) > 1 && chain.leaf->position() == before) {
        state.SkipWithError("the leaf did not follow its root");
        return;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldPoseReadDeepHierarchy)->ArgName("depth")->Arg(8)->Arg(64);

void BM_WorldPoseReadDeepHierarchyCached(benchmark::State& state) {
    vyr::World world;
    const Chain chain = buildChain(world, int(state.range(0)));
    chain.root->setLocalPosition({1, 0, 0});
    benchmark::DoNotOptimize(chain.leaf->position());
    for (auto _ : state) {
        benchmark::DoNotOptimize(chain.leaf->position());
        benchmark::DoNotOptimize(chain.leaf->rotation());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldPoseReadDeepHierarchyCached)->ArgName("depth")->Arg(8)->Arg(64);

} // namespace
