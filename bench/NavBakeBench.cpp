// What the navigation mesh costs the city: the bake of a 600 m square of streets and 150
// buildings when the scene loads (budget: under a second), one crowd update of 100 walking
// pedestrians that read their remaining distance as the game does, and a spawner's nearest-point
// query.

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vyr::NavMeshSource;
using vyr::Vector3;

constexpr float CityHalf = 300.0f;

// Repeatable numbers without the engine's generator: the same layout on every run.
class Lcg {
public:
    float next(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * float(state_ >> 40) / float(1u << 24);
    }

private:
    uint64_t state_ = 12345;
};

void addBox(NavMeshSource& s, Vector3 center, Vector3 size) {
    const Vector3 h = size * 0.5f;
    const int base = int(s.vertices.size());
    for (int i = 0; i < 8; ++i)
        s.vertices.push_back({center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                              center.z + ((i & 4) ? h.z : -h.z)});
    static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& f : faces)
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]})
            s.indices.push_back(base + k);
}

// 600 m of ground in 12 x 12 blocks of 50 m with 14 m streets, one to three buildings a block
// (about 150 in all), 6 to 40 m tall.
NavMeshSource city() {
    NavMeshSource s;
    Lcg rng;
    addBox(s, {0, -0.5f, 0}, {2 * CityHalf, 1, 2 * CityHalf});
    const float block = 50.0f, street = 14.0f;
    for (int bx = 0; bx < 12; ++bx) {
        for (int bz = 0; bz < 12; ++bz) {
            const float x0 = -CityHalf + float(bx) * block + street * 0.5f;
            const float z0 = -CityHalf + float(bz) * block + street * 0.5f;
            const float lot = block - street;
            const int count = (bx * 7 + bz * 3) % 5 == 0 ? 2 : 1;
            for (int b = 0; b < count; ++b) {
                const float w = rng.next(12, lot / count), d = rng.next(12, lot);
                const float h = rng.next(6, 40);
                const float cx = x0 + lot / count * (float(b) + 0.5f), cz = z0 + lot * 0.5f;
                addBox(s, {cx, h * 0.5f, cz}, {w, h, d});
            }
        }
    }
    return s;
}

void BM_BakeCity(benchmark::State& state) {
    const NavMeshSource source = city();
    vyr::NavMeshBakeResult result;
    std::string error;
    for (auto _ : state) {
        if (!vyr::NavMeshBuilder::bake(source, vyr::NavMeshBuildSettings{}, result, error))
            throw std::runtime_error(error);
        benchmark::DoNotOptimize(result.mesh.get());
    }
    state.counters["triangles"] = double(source.triangleCount());
    state.counters["polygons"] = double(result.polygonCount);
    state.counters["tiles"] = double(result.tileCount);
}
BENCHMARK(BM_BakeCity)->Unit(benchmark::kMillisecond)->Iterations(5);

// A street point, for agents and their destinations.
Vector3 streetPoint(vyr::NavMesh& nav, Lcg& rng) {
    vyr::NavMeshHit hit;
    while (!nav.samplePosition({rng.next(-CityHalf, CityHalf), 0, rng.next(-CityHalf, CityHalf)},
                               hit, 8, 1)) {
    }
    return hit.position;
}

void BM_CrowdFrame100Agents(benchmark::State& state) {
    vyr::World world;
    vyr::NavMesh nav(world);
    if (!nav.bake(city(), vyr::NavMeshBuildSettings{}))
        throw std::runtime_error(nav.lastError());
    Lcg rng;
    std::vector<vyr::NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        vyr::GameObject& o = world.createObject("Pedestrian");
        o.transform().setPosition(streetPoint(nav, rng));
        agents.push_back(o.addComponent<vyr::NavMeshAgent>());
        agents.back()->updateRotation = false;
    }
    // Targets picked ahead, so the loop measures the crowd and not the sampling.
    std::vector<Vector3> targets;
    for (int i = 0; i < 1000; ++i)
        targets.push_back(streetPoint(nav, rng));
    size_t nextTarget = 0;
    float sum = 0;
    for (auto _ : state) {
        world.frame(1.0 / 60.0);
        for (vyr::NavMeshAgent* agent : agents) {
            if (agent->pathPending())
                continue;
            if (agent->desiredVelocity().magnitude() < 0.1f) {
                agent->setDestination(targets[nextTarget]);
                nextTarget = (nextTarget + 1) % targets.size();
            }
            sum += agent->remainingDistance();
        }
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_CrowdFrame100Agents)->Unit(benchmark::kMicrosecond);

void BM_SampleNearStreet(benchmark::State& state) {
    vyr::World world;
    vyr::NavMesh nav(world);
    if (!nav.bake(city(), vyr::NavMeshBuildSettings{}))
        throw std::runtime_error(nav.lastError());
    Lcg rng;
    vyr::NavMeshHit hit;
    for (auto _ : state) {
        const Vector3 p{rng.next(-CityHalf, CityHalf), rng.next(0, 10),
                        rng.next(-CityHalf, CityHalf)};
        benchmark::DoNotOptimize(nav.samplePosition(p, hit, 5, 1));
    }
}
BENCHMARK(BM_SampleNearStreet)->Unit(benchmark::kMicrosecond);

} // namespace
