// What the effect renderers cost per frame: a full 300-point aircraft smoke ribbon rebuilt for
// a camera, a thousand-particle exhaust simulated for one frame and turned into billboards.
// Steady state must allocate nothing, so these numbers are the whole per-frame price.

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void LineRibbon300Points(benchmark::State& state) {
    vyr::World world;
    auto* line = world.createObject("Trail").addComponent<vyr::LineRenderer>();
    std::vector<vyr::Vector3> points;
    for (int i = 0; i < 300; ++i)
        points.push_back({float(i), 10 * std::sin(i * 0.1f), float(i) * 0.5f});
    line->setPositions(points);
    vyr::Mesh mesh;
    float x = 0;
    for (auto _ : state) {
        line->buildMesh({x, 50, -100}, mesh);
        x += 0.01f;
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
}
BENCHMARK(LineRibbon300Points);

// One frame of a system holding about `particles` live ones at a steady rate.
void ParticleFrame(benchmark::State& state) {
    const int particles = int(state.range(0));
    vyr::World world;
    vyr::GameObject& o = world.createObject("Exhaust", nullptr, false);
    auto* ps = o.addComponent<vyr::ParticleSystem>();
    ps->startLifetime = 2;
    ps->emissionRate = float(particles) / 2;
    ps->maxParticles = particles * 2;
    ps->gravityModifier = 0.1f;
    world.release(o);
    for (int i = 0; i < 180; ++i)
        world.frame(1.0 / 60);
    vyr::Mesh mesh;
    const vyr::Quaternion view = vyr::Quaternion::euler(10, 30, 0);
    for (auto _ : state) {
        world.frame(1.0 / 60);
        ps->buildMesh(view, mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(ParticleFrame)->Arg(100)->Arg(1000);

} // namespace
