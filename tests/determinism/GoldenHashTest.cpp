// The mission 0 city run (assets/scripts/mission0.json, 180 s, played once for the suite by
// tests/missions) must leave the same state every time: its canonical dump hashes to the value
// stored beside this file. A change that moves anything the game decides (a position, a profile
// key, a widget) changes the hash; accepting it is a deliberate act, never the test's.

#include "determinism/CanonicalDump.h"
#include "support/ScriptedRun.h"

#include <fstream>
#include <string>

namespace vyr::test {
namespace {

using nlohmann::json;

TEST(CanonicalDump, FnvOneAOf64BitsMatchesItsPublishedValues) {
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ull);
    EXPECT_EQ(hashText(0xaf63dc4c8601ec8cull), "0xaf63dc4c8601ec8c");
    EXPECT_EQ(hashText(1), "0x0000000000000001");
}

const char* const baseDump = R"({"scene": "Gameplay", "frame": 60, "time": 1.0, "realtime": 1.0,
    "objects": [{"path": "Player", "active": true, "tag": "Player", "layer": 9,
                 "position": [0.30000001192092896, 0, -2.5], "components": {}}],
    "profile": {"vyr_cash": {"type": "int", "value": 0}},
    "analytics": [{"time": 0.5, "realtime": 0.5, "event": "showBanner", "call": "showBanner",
                   "args": {}}],
    "widgets": [], "warnings": []})";

struct ChangeCase {
    const char* name;
    json::json_pointer where;
    json value;
    bool sameHash; // the change is one of the machine's, not the game's
};

class CanonicalDumpChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(CanonicalDumpChange, OnlyTheGamesOwnStateMovesTheHash) {
    const json base = json::parse(baseDump);
    json changed = base;
    changed[GetParam().where] = GetParam().value;
    const uint64_t before = fnv1a64(canonicalDump(base));
    const uint64_t after = fnv1a64(canonicalDump(changed));
    if (GetParam().sameHash)
        EXPECT_EQ(before, after);
    else
        EXPECT_NE(before, after);
}

const ChangeCase changeCases[] = {
    {"TheRunsRealTime", json::json_pointer("/realtime"), 7.25, true},
    {"AnAnalyticsEntrysRealTime", json::json_pointer("/analytics/0/realtime"), 9.5, true},
    {"ThePlayersPositionInTheLastDigit", json::json_pointer("/objects/0/position/0"),
     0.30000004172325134, false},
    {"TheGameTime", json::json_pointer("/time"), 1.0000001, false},
    {"AnAnalyticsEntrysGameTime", json::json_pointer("/analytics/0/time"), 0.75, false},
    {"AProfileValue", json::json_pointer("/profile/vyr_cash/value"), 1, false},
    {"AWarning", json::json_pointer("/warnings/0"), "a new warning", false},
};

INSTANTIATE_TEST_SUITE_P(Changes, CanonicalDumpChange, testing::ValuesIn(changeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanonicalDump, KeepsNumbersAsTheDumpPrintedThemAndIgnoresKeyOrderAndSpacing) {
    const std::string canonical = canonicalDump(json::parse(baseDump));
    EXPECT_NE(canonical.find("[0.30000001192092896,0,-2.5]"), std::string::npos) << canonical;
    EXPECT_EQ(canonical.find("realtime"), std::string::npos);
    const json reordered = json::parse(R"({"warnings": [], "widgets": [],
        "analytics": [{"args": {}, "call": "showBanner", "event": "showBanner", "realtime": 3,
                       "time": 0.5}],
        "profile": {"vyr_cash": {"value": 0, "type": "int"}},
        "objects": [{"components": {}, "position": [0.30000001192092896, 0, -2.5], "layer": 9,
                     "tag": "Player", "active": true, "path": "Player"}],
        "realtime": 2.0, "time": 1.0, "frame": 60, "scene": "Gameplay"})");
    EXPECT_EQ(canonicalDump(reordered), canonical);
}

std::string storedHash() {
    std::ifstream in(VYR_GOLDEN_HASH_FILE);
    std::string h;
    in >> h;
    return h;
}

using CityMissionRun = ScriptedRun;

TEST_F(CityMissionRun, ItsCanonicalDumpHashesToTheStoredGoldenHash) {
    const std::string played = hashText(fnv1a64(canonicalDump(run_->dump)));
    const std::string stored = storedHash();
    ASSERT_FALSE(stored.empty()) << "no golden hash in " << VYR_GOLDEN_HASH_FILE;
    EXPECT_EQ(played, stored)
        << "the mission 0 city run left a different state.\n  stored hash: " << stored
        << "\n  played hash: " << played
        << "\nIf the change is meant (the game now decides differently), store the new hash "
           "with:\n  tools/update_golden_hash.sh";
}

} // namespace
} // namespace vyr::test
