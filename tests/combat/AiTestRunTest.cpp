// Plays the navigation test scene headless: the player steps back from a wall while the two test
// chasers, placed beyond it on either side, find their way round it and close in.

#include "support/ScriptedRun.h"

#include <cmath>

namespace vyr::test {
namespace {

using nlohmann::json;

// The run: assets/scripts/aitest.json in the AiTest scene for 7 s (tests/combat/CMakeLists.txt).
using AiTestRun = ScriptedRun;

double groundDistance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

TEST_F(AiTestRun, TheChasersCloseInOnThePlayer) {
    const json& dump = run_->dump;
    EXPECT_EQ(dump["warnings"], json::array()) << output();
    const json* player = dumpedObject(dump, "Player");
    ASSERT_NE(player, nullptr);
    const json& stands = (*player)["position"];
    EXPECT_LT(stands[2].get<double>(), -2.0) << "the player stepped back from the wall";
    for (const char* name : {"Chaser Left", "Chaser Right"}) {
        const json* chaser = dumpedObject(dump, name);
        ASSERT_NE(chaser, nullptr) << name;
        // They start some 12 m off, beyond the wall; the agent stops 1.2 m short of its target.
        EXPECT_LT(groundDistance((*chaser)["position"], stands), 2.5) << name;
        EXPECT_NEAR((*chaser)["position"][1].get<double>(), 0.0, 0.1) << name << " on the mesh";
    }
}

} // namespace
} // namespace vyr::test
