// What an ads call costs the frame it is made in: each one is recorded, and with the analytics
// log on disk that is one SQLite commit (write-ahead log, no fsync per record).

#include "platform/ads/LocalAdsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using vyr::test::ScratchDir;

vyr::AdsSettings instant() {
    vyr::AdsSettings s;
    s.overlays = false;
    return s;
}

void BM_RecordEventToFile(benchmark::State& state) {
    vyr::log::setLevel(vyr::log::Level::Warning); // the event's info line is not the cost here
    ScratchDir folder;
    vyr::World world;
    auto ads = vyr::LocalAdsService::create(world, instant(), folder.path() / "analytics.db");
    for (auto _ : state)
        ads->recordEvent("lvlcp_3");
}
BENCHMARK(BM_RecordEventToFile);

void BM_InterstitialInMemory(benchmark::State& state) {
    vyr::World world;
    auto ads = vyr::LocalAdsService::create(world, instant(), ":memory:");
    for (auto _ : state)
        ads->showInterstitial(vyr::AdMoment::Pause);
}
BENCHMARK(BM_InterstitialInMemory);

} // namespace
