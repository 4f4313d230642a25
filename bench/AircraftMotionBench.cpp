// What the moving details of a typical aircraft cost per physics step: a dozen pivots (control
// surfaces, flaps, gear legs, a propeller hub, needles) and four smoke trails with full rings
// drifting in the wind and the propeller wash, drawn by their line renderers. The step must not
// allocate: the tests' allocation counter, linked into every bench, counts heap allocations during
// the timed steps and this program reports them per step.

#include "flight/AnyPivots.h"
#include "flight/GAircraft.h"
#include "flight/accessories/GWindBasic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using vyr::GAircraft;
using Source = vyr::PivotParams::TAxisSource;

struct PivotSetup {
    const char* name;
    Source source;
    const char* sourceName;
    float min;
    float max;
    float k;
};

const PivotSetup pivots[] = {
    {"elevator", Source::elevator, "", -20, 20, 1},
    {"aileronL", Source::ailerons, "", -15, 15, 1},
    {"aileronR", Source::ailerons, "", 15, -15, 1},
    {"rudder", Source::rudder, "", -25, 25, 1},
    {"flapL", Source::flapsdown, "", 0, 40, 1},
    {"flapR", Source::flapsdown, "", 0, 40, 1},
    {"gearN", Source::gearsdown, "", 0, 90, 1},
    {"gearL", Source::gearsdown, "", 0, 90, 1},
    {"gearR", Source::gearsdown, "", 0, 90, 1},
    {"hub", Source::any, "engine", 0, 360, 1},
    {"altNeedle", Source::altimeter, "", 0, 0, 0.001f},
    {"flapFollower", Source::any, "flapL", 0, 0, 1},
};

void PivotsAndTrailsStep(benchmark::State& state) {
    vyr::World world;
    vyr::GameObject& root = world.createObject("Trainer");
    auto* a = root.addComponent<GAircraft>();
    a->setEnabled(false); // only its pivots and trails are timed

    for (const PivotSetup& setup : pivots) {
        GAircraft::LabeledSurfacePivotDesc& p =
            a->labeled_surfacepivots[size_t(a->labeled_surfacepivots_count++)];
        p.gameObject = &world.createObject(std::string(setup.name) + "_pivot_", &root.transform());
        p.id = setup.name;
        p.channels[0] = {.source = setup.source,
                         .sourceName = setup.sourceName,
                         .angleWhenMin = setup.min,
                         .angleWhenMax = setup.max,
                         .turnsPerUnit = setup.k};
    }
    GAircraft::LabeledSurfaceDriveDesc& prop = a->labeled_surfacedrives[0];
    prop.gameObject = &world.createObject("prop_engine_", &root.transform());
    prop.gameObject->transform().setLocalPosition({0, 0, 2});
    prop.bladeWashSpeed = 20;
    a->labeled_surfacedrives_count = 1;
    const vyr::Vector3 tips[4] = {{-5, 0, 0}, {5, 0, 0}, {-0.5f, 0, -3}, {0.5f, 0, -3}};
    for (const vyr::Vector3& tip : tips) {
        GAircraft::LabeledSurfaceTrailDesc& t =
            a->labeled_surfacetrails[size_t(a->labeled_surfacetrails_count++)];
        t.gameObject = &world.createObject("smoke_trail_", &root.transform());
        t.gameObject->transform().setLocalPosition(tip);
        t.lineRenderer = t.gameObject->addComponent<vyr::LineRenderer>();
        t.linePoints.assign(GAircraft::surfacetrails_points, vyr::Vector3::zero());
        t.linePointsEnabled.assign(GAircraft::surfacetrails_points, false);
    }
    vyr::GameObject& windObject = world.createObject("Wind");
    windObject.addComponent<vyr::GWindBasic>();
    world.frame(world.time().fixedDeltaTime());

    a->inputTrails().output = 1;
    a->inputFlaps().output = 0.5f;
    int step = 0;
    auto run = [&] {
        ++step;
        root.transform().setPosition({0, 100, float(step) * 0.8f});
        a->inputElevator().output = 0.5f + 0.4f * float(step % 50) / 50;
        vyr::setAnyPivot("engine", float(step % 360) / 360);
        a->ProcessPivots();
        a->ProcessTrails();
    };
    // Fill the rings so every trail draws its longest run.
    for (int i = 0; i < 3 * GAircraft::surfacetrails_points; ++i)
        run();
    const vyr::test::AllocationCounter allocations;
    int timed = 0;
    for (auto _ : state) {
        run();
        ++timed;
        benchmark::DoNotOptimize(a->labeled_surfacetrails[0].linePoints.data());
    }
    state.counters["allocs_per_step"] = double(allocations.count()) / double(timed);
    state.counters["pivots"] = a->labeled_surfacepivots_count;
    state.counters["vertices"] = a->labeled_surfacetrails[0].lineRenderer->positionCount();
}
BENCHMARK(PivotsAndTrailsStep);

} // namespace
