// What an ads call costs the frame it is made in: each one is recorded, and with the analytics
// log on disk that is one SQLite commit (write-ahead log, no fsync per record).

#include "platform/ads/LocalAdsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vyr-ads-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temp folder from " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

vyr::AdsSettings instant() {
    vyr::AdsSettings s;
    s.overlays = false;
    return s;
}

void BM_RecordEventToFile(benchmark::State& state) {
    vyr::log::setLevel(vyr::log::Level::Warning); // the event's info line is not the cost here
    ScratchFolder folder;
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
