// The stored play time stays a real number of seconds from 0 up: a sum past float range is held
// at the largest float, a negative update stops at 0, and a non-finite update changes nothing.

#include "core/ProfileFixture.h"

#include "support/LogCapture.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace vyr::test {
namespace {

constexpr float kMax = std::numeric_limits<float>::max();

struct BoundsCase {
    const char* name;
    std::optional<float> stored;
    float update;
    float expected;
    bool refused = false; // logged as an error, nothing announced
};

const BoundsCase kBoundsCases[] = {
    {.name = "PlainSum", .stored = 10.0f, .update = 5.0f, .expected = 15.0f},
    {.name = "SumPastFloatRangeIsHeldAtTheLargestFloat",
     .stored = kMax,
     .update = kMax,
     .expected = kMax},
    {.name = "NegativeUpdateStopsAtZero", .stored = 10.0f, .update = -20.0f, .expected = 0.0f},
    {.name = "NegativeUpdateOnAFreshProfile",
     .stored = std::nullopt,
     .update = -1.0f,
     .expected = 0.0f},
    {.name = "InfinityIsRefused",
     .stored = 10.0f,
     .update = std::numeric_limits<float>::infinity(),
     .expected = 10.0f,
     .refused = true},
    {.name = "NanIsRefused",
     .stored = 10.0f,
     .update = std::numeric_limits<float>::quiet_NaN(),
     .expected = 10.0f,
     .refused = true},
};

class PlayTimeBoundsTest : public ProfileTest, public testing::WithParamInterface<BoundsCase> {};

TEST_P(PlayTimeBoundsTest, StoresAndAnnouncesAFiniteTotalFromZeroUp) {
    const BoundsCase& c = GetParam();
    if (c.stored)
        prefs.setFloat("GameTime", *c.stored);
    std::vector<float> announced;
    EventHandlers::OnGameTimeUpdated().subscribe([&](float t) { announced.push_back(t); });
    LogCapture log;

    EventHandlers::UpdateGameTime(c.update);

    EXPECT_EQ(prefs.getFloat("GameTime", -1.0f), c.expected);
    EXPECT_TRUE(std::isfinite(prefs.getFloat("GameTime")));
    EXPECT_EQ(announced, c.refused ? std::vector<float>{} : std::vector<float>{c.expected});
    EXPECT_EQ(log.lines(log::Level::Error).size(), c.refused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Updates, PlayTimeBoundsTest, testing::ValuesIn(kBoundsCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
