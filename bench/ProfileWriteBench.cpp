// What a profile write and a HUD read cost: a write is one durable SQLite commit (the fsync
// dominates), a read is a look-up in the in-memory copy.

#include "platform/prefs/SqlitePrefs.h"

#include "support/ScratchDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using vyr::test::ScratchDir;

void BM_DurableSetInt(benchmark::State& state) {
    ScratchDir folder;
    auto prefs = vyr::SqlitePrefs::open(folder.path() / "profile.db");
    int32_t cash = 0;
    for (auto _ : state)
        prefs->setInt("vyr_cash", ++cash);
}
BENCHMARK(BM_DurableSetInt);

void BM_CachedGetInt(benchmark::State& state) {
    ScratchDir folder;
    auto prefs = vyr::SqlitePrefs::open(folder.path() / "profile.db");
    for (int n = 0; n < 200; ++n)
        prefs->setInt("mission_" + std::to_string(n), n);
    prefs->setInt("vyr_cash", 1500);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs->getInt("vyr_cash"));
}
BENCHMARK(BM_CachedGetInt);

} // namespace
