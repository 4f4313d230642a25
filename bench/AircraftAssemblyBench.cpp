// What assembling an aircraft from its named children costs when it starts: a 100-part aircraft
// (40 labeled surfaces with several keys each, 10 surface components, 20 pivots, 10 drives, 10
// sound markers and cameras, 10 trails) run through both discovery passes and the camera sort,
// with the assembly log off as in play; and the name parser alone on one long drive name.

#include "flight/GAircraft.h"
#include "flight/GSurface.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace vyr;

GameObject& child(World& world, GameObject& parent, const std::string& name, float z) {
    GameObject& o = world.createObject(name, &parent.transform());
    o.transform().setLocalPosition({0, 0, z});
    return o;
}

// Parts hang in small groups under holder objects, as an artist builds them.
GAircraft& buildAircraft(World& world) {
    GameObject& root = world.createObject("Aircraft");
    auto* aircraft = root.addComponent<GAircraft>();
    aircraft->setEnabled(false);
    aircraft->globalDebugNodes = false;
    GameObject& wings = child(world, root, "Wings", 0);
    for (int i = 0; i < 40; ++i)
        child(world, wings,
              "w" + std::to_string(i) + "_surface_id:Wing" + std::to_string(i) +
                  "_shape:naca_coefficientYDrag:0.5_exponent:2.1_laminarflowy_",
              float(i));
    for (int i = 0; i < 10; ++i)
        child(world, root, "Fin" + std::to_string(i), float(i)).addComponent<GSurface>();
    GameObject& controls = child(world, root, "Controls", 0);
    for (int i = 0; i < 20; ++i)
        child(world, controls,
              "p" + std::to_string(i) + "_pivot_up_axis1:elevator_axis1min:-20_axis1max:20_",
              float(i));
    for (int i = 0; i < 10; ++i)
        child(world, root,
              "e" + std::to_string(i) + "_engine_type:propeller_rpms:2500_dryForce:900_" +
                  "aftForce:1200_pivotId:drive" + std::to_string(i) + "_",
              float(i));
    for (int i = 0; i < 10; ++i)
        child(world, root,
              (i % 2 ? "c" : "s") + std::to_string(i) +
                  (i % 2 ? "_camera_" : "_enginelospeed_pivotId:drive1_"),
              float(i));
    for (int i = 0; i < 10; ++i)
        child(world, root, "t" + std::to_string(i) + "_trail_width:0.3_surfaceId:wing1_", float(i));
    return *aircraft;
}

void BM_AssembleHundredParts(benchmark::State& state) {
    World world;
    GAircraft& aircraft = buildAircraft(world);
    GameObject& root = aircraft.gameObject();
    for (auto _ : state) {
        aircraft.FindNodes(root, 0);
        aircraft.SortCameras();
        aircraft.FindNodes2ndPass(root, 0);
        benchmark::DoNotOptimize(aircraft.labeled_surfaces_count);
    }
    state.counters["parts"] =
        double(aircraft.labeled_surfaces_count + aircraft.surfaces_count +
               aircraft.labeled_surfacepivots_count + aircraft.labeled_surfacedrives_count +
               aircraft.labeled_surfacemisc_count + aircraft.labeled_surfacetrails_count);
}
BENCHMARK(BM_AssembleHundredParts)->Unit(benchmark::kMicrosecond);

void BM_ParseOneDriveKey(benchmark::State& state) {
    const std::string name =
        "MainRotor_engine_preset:attackHelicopter_rpms:300_bladeWidth:0.4_powered:true_"
        "overspeedPitchFactorAtSpeed:300_pivotId:rotor_";
    for (auto _ : state)
        benchmark::DoNotOptimize(
            GAircraft::ReplaceFloatIgnoreCase(name, "overspeedPitchFactorAtSpeed", 0));
}
BENCHMARK(BM_ParseOneDriveKey);

} // namespace
