#include "flight/MotionTestSupport.h"
#include "support/Near.h"

#include <cmath>

namespace vyr::test {
namespace {

class VibrationTest : public MotionTest {};

TEST_F(VibrationTest, ADirectedShakeOscillatesAlongItsDirectionAndFadesOutOverItsDuration) {
    GAircraft& a = aircraft();
    EXPECT_TRUE(a.vibrationSet({0, 1, 0}, 2, 1, 10));
    float largest = 0;
    bool up = false;
    bool down = false;
    for (int i = 0; i < 75; ++i) { // 1.5 s
        frames(1);
        const Vector3 v = a.vibrationGet();
        EXPECT_EQ(v.x, 0);
        EXPECT_EQ(v.z, 0);
        // With a 0.02 s step, i = 24 gives 0.5 s and a limit of 2 * (1 - 0.5 + 0.04) = 1.08.
        const float elapsed = float(i + 1) * fixedStep();
        // The envelope falls linearly from the peak; the reading may lag one update behind.
        EXPECT_LE(std::abs(v.y), 2 * std::max(0.0f, 1 - elapsed + 2 * fixedStep()) + 1e-4f);
        largest = std::max(largest, std::abs(v.y));
        up = up || v.y > 0;
        down = down || v.y < 0;
        // The end gets the same two steps of slack, after which the reading must be exactly 0
        // rather than merely small.
        if (elapsed > 1 + 2 * fixedStep()) {
            EXPECT_EQ(v.y, 0) << "over after one second, at " << elapsed << " s";
        }
    }
    EXPECT_GT(largest, 1.8f) << "starts near the peak";
    EXPECT_TRUE(up && down) << "oscillates";
}

TEST_F(VibrationTest, ReadingTwiceWithinOneFixedStepGivesTheSameVector) {
    GAircraft& a = aircraft();
    a.vibrationSet({1, 0, 0}, 3, 2, 5);
    frames(5);
    const Vector3 first = a.vibrationGet();
    EXPECT_EQ(a.vibrationGet(), first);
    EXPECT_EQ(a.vibrationGet(), first);
    frames(2);
    EXPECT_NE(a.vibrationGet(), first) << "changes again in a later step";
}

// The shake's clock starts when it is set: a shake set after seconds without any reading keeps
// its whole length instead of having the quiet time taken off it.
TEST_F(VibrationTest, AShakeSetAfterAQuietSpellLastsItsWholeDuration) {
    GAircraft& a = aircraft();
    frames(250); // 5 s nobody asked
    a.vibrationSet({0, 0, 1}, 2, 1, 0);
    frames(2);
    // With 0 as the last argument there is no swing, so the reading is the bare envelope: 2 * (1 -
    // 0.04) = 1.92. Had the quiet 5 s counted, it would be 0.
    EXPECT_NEAR(a.vibrationGet().z, 2 * (1 - 2 * fixedStep()), 0.05f);
}

// An update that overshoots the end must not leave a last swing the other way.
TEST_F(VibrationTest, AShakeEndsAtZeroInsteadOfSwingingPastItsEnd) {
    GAircraft& a = aircraft();
    // 0.05 s is no multiple of the 0.02 s step: the time left goes 0.05, 0.03, 0.01, and the next
    // subtraction would give -0.01, which has to stop at 0.
    a.vibrationSet({0, 1, 0}, 2, 0.05f, 10);
    for (int i = 0; i < 10; ++i) {
        frames(1);
        a.vibrationGet();
        EXPECT_GE(a.vibrationTime, 0);
        if (a.vibrationTime <= 0) {
            EXPECT_EQ(a.vibrationAmplitude, 0) << "step " << i;
        }
    }
}

struct VibratorIdCase {
    const char* name;
    int id;
    bool exists;
};

const VibratorIdCase vibratorIdCases[] = {
    {.name = "TheFirstId", .id = 0, .exists = true},
    {.name = "TheLastOfSixteen", .id = 15, .exists = true},
    {.name = "SixteenIsOutOfRange", .id = 16, .exists = false},
    {.name = "NegativeIdsAreOutOfRange", .id = -1, .exists = false},
};

class VibratorId : public VibrationTest, public testing::WithParamInterface<VibratorIdCase> {};

TEST_P(VibratorId, GivesBoundedNoiseOnlyForExistingIds) {
    const VibratorIdCase& c = GetParam();
    GAircraft& a = aircraft();
    frames(3);
    float largest = 0;
    // One non-zero value in 500 is enough for an existing id, while a missing id has to return
    // exactly 0 throughout.
    for (int i = 0; i < 500; ++i) {
        const float v = a.vibration(c.id);
        EXPECT_LE(std::abs(v), 0.5f);
        largest = std::max(largest, std::abs(v));
    }
    if (c.exists)
        EXPECT_GT(largest, 0) << "some noise";
    else
        EXPECT_EQ(largest, 0);
}

INSTANTIATE_TEST_SUITE_P(Ids, VibratorId, testing::ValuesIn(vibratorIdCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VibrationTest, AFreshVibratorArmsAllItsBandsOnItsFirstCall) {
    GAircraft& a = aircraft();
    // Set before the first call, because the bands are created there.
    a.vibrator2_subvibratorCount = 5;
    frames(1);
    a.vibration(2, 0.01f);
    a.vibration(9, 0.01f);
    // Stops the test if the slots are absent, since the lines below index and dereference them.
    ASSERT_EQ(a.vibrators.size(), 16u);
    ASSERT_TRUE(a.vibrators[2]);
    ASSERT_TRUE(a.vibrators[9]);
    EXPECT_FALSE(a.vibrators[3]) << "made on first use only";
    EXPECT_EQ(a.vibrators[2]->subvibrators.size(), 5u) << "vibrator 2 has its own count";
    EXPECT_EQ(a.vibrators[9]->subvibrators.size(), 3u) << "the default count";
    for (const auto& band : a.vibrators[2]->subvibrators) {
        EXPECT_GT(band.totalTime, 0);
        EXPECT_EQ(band.remainingTime, band.totalTime) << "re-armed, not yet advanced";
        EXPECT_GE(band.frequency, 0.15f);
        EXPECT_LE(band.frequency, 750);
    }
    // The first call left the new bands at full length; the second takes the passed 0.01 s off.
    const float remaining = a.vibrators[2]->subvibrators[0].remainingTime;
    a.vibration(2, 0.01f);
    EXPECT_NEAR(a.vibrators[2]->subvibrators[0].remainingTime, remaining - 0.01f, 1e-5f);
}

// A band drawn with no length (the random draw can be 0) must add nothing rather than 0/0.
TEST_F(VibrationTest, BandsWithoutLengthStaySilentInsteadOfPoisoningTheNoise) {
    GAircraft& a = aircraft();
    a.vibration(4);
    // A zero maximum makes the next draw 0 whatever the random number, and clearing remainingTime
    // forces that draw on the next call.
    a.vibrators[4]->maxTime = 0;
    for (auto& band : a.vibrators[4]->subvibrators)
        band.remainingTime = 0;
    const float v = a.vibration(4);
    EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(v, 0);
}

} // namespace
} // namespace vyr::test
