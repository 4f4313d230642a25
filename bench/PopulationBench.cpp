// The headless city frame with the population spawner live at 1x, 2x, 4x and 10x its limits
// (and at 0x, the city without its crowd, for the baseline):
// the game as the program runs it (the Gameplay scene, a fresh profile, the player standing at
// the first mission's spawn point), after a minute of warm-up in which the crowd fills up. A
// probe kept across the scene load stamps every frame and counts the heap allocations between
// them. Budget: under 0.5 ms a frame at 1x, growing no faster than the population, and steady
// frames (nothing made or removed in them or the two before) allocate nothing. Steady frames
// that did allocate are listed on stderr, by frame, for a debugger to stop in.

#include "combat/AIContoller.h"
#include "game/GameTypes.h"
#include "platform/app/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "support/AllocationCounter.h"
#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int warmUpFrames = 3600; // a minute at 60 frames a second
constexpr int measuredFrames = 1800;
// The warm-up fills the crowd quickly (people are put down only where the mesh is near a random
// point, so at the designers' rate a crowd ten times the size takes many minutes), then runs
// the spawner as designed for the last 10 s before the measurement.
constexpr double fillUntil = 50;

// Stamps each frame (its update runs once a frame, at the same point of the pipeline) with the
// time, the allocations so far, the population and the number of objects in the world, into
// storage reserved up front.
class FrameProbe : public vyr::Component {
public:
    struct Stamp {
        double seconds = 0;
        size_t allocations = 0;
        int members = 0;
        size_t objects = 0;
    };
    std::vector<Stamp> stamps;
    const vyr::test::AllocationCounter* allocations = nullptr;

protected:
    void awake() override { stamps.reserve(size_t(warmUpFrames + measuredFrames) + 4); }
    void update() override {
        if (stamps.size() == stamps.capacity())
            return;
        const vyr::AIContoller* m = vyr::AIContoller::manager.get();
        const int members = m ? m->currentVehicles + m->currentHumans + m->currentPoliceMan +
                                    m->currentPoliceVehicle
                              : 0;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        stamps.push_back({std::chrono::duration<double>(now).count(), allocations->count(), members,
                          world().objectCount()});
    }
};

void PopulationFrame(benchmark::State& state) {
    vyr::registerGameTypes();
    const float factor = float(state.range(0));
    for (auto _ : state) {
        vyr::test::ScratchDir scratch;
        // The tutorial's first panel holds the game until OK.
        const std::string script =
            scratch
                .write("fill.json",
                       R"([{"at": 0.5, "click": "Canvas/Tutorial Panel/OK"},
                           {"at": 0.6, "console": "set Player CreateAI.InstantiateTime 0.02"},
                           {"at": )" +
                           std::to_string(fillUntil) +
                           R"(, "console": "set Player CreateAI.InstantiateTime 2"}])")
                .string();
        vyr::LaunchOptions options;
        options.headless = true;
        options.frames = uint64_t(warmUpFrames + measuredFrames + 2);
        options.scene = "Gameplay";
        options.script = script;
        options.profile = scratch.file("profile.db");
        options.logLevel = "error";
        options.population = factor;
        vyr::Application app(options);
        vyr::GameObject& holder = app.world().createObject("Frame Probe");
        app.world().dontDestroyOnLoad(holder);
        FrameProbe* probe = holder.addComponent<FrameProbe>();
        const vyr::test::AllocationCounter allocations;
        probe->allocations = &allocations;
        if (app.run() != 0 || probe->stamps.size() < size_t(warmUpFrames + measuredFrames)) {
            state.SkipWithError("the city run failed or ended early");
            return;
        }
        const std::vector<FrameProbe::Stamp>& s = probe->stamps;
        const size_t from = s.size() - size_t(measuredFrames) - 1, to = s.size() - 1;
        const double seconds = s[to].seconds - s[from].seconds;
        // Between two stamps lies one frame. It made or removed something when the crowd or the
        // world's objects differ across it (a removed object leaves at the end of its frame).
        // What is made is built in the physics steps after it (a body at its first step, its
        // joints at the next), so a frame is steady when neither it nor the two before it
        // made or removed anything.
        auto changes = [&](size_t i) {
            return s[i + 1].members != s[i].members || s[i + 1].objects != s[i].objects;
        };
        size_t allocated = 0, steadyFrames = 0, steadyAllocated = 0, allocatingSteadyFrames = 0;
        std::string allocatingFrames;
        for (size_t i = from; i < to; ++i) {
            const size_t n = s[i + 1].allocations - s[i].allocations;
            allocated += n;
            if (changes(i) || changes(i - 1) || changes(i - 2))
                continue;
            ++steadyFrames;
            steadyAllocated += n;
            if (n == 0)
                continue;
            if (allocatingSteadyFrames < 20)
                allocatingFrames += " " + std::to_string(i) + " (" + std::to_string(n) + ")";
            ++allocatingSteadyFrames;
        }
        if (allocatingSteadyFrames > 0)
            std::fprintf(stderr, "population %g: %zu steady frames allocated, first (count):%s\n",
                         double(factor), allocatingSteadyFrames, allocatingFrames.c_str());
        state.SetIterationTime(seconds / double(measuredFrames));
        state.counters["members"] = double(s[to].members);
        state.counters["allocationsPerFrame"] = double(allocated) / double(measuredFrames);
        state.counters["steadyFrames"] = double(steadyFrames);
        state.counters["steadyAllocations"] = double(steadyAllocated);
    }
}
BENCHMARK(PopulationFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
