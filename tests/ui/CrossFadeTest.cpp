// Cross-fades of a graphic's opacity: in game time they stop with the pause, in real time they
// run through it (the HUD's ride timers fade over a second of real time).

#include "UiTestSupport.h"

namespace vyr {
namespace {

class CrossFadeTest : public test::UiTest {
protected:
    CrossFadeTest()
        : image(*makeImage("Timer", makeCanvas(), {0, 0}, {100, 40}).getComponent<Image>()) {}
    Image& image;
};

struct FadeCase {
    const char* name;
    float timeScale;
    bool realTime;
    float afterHalf; // opacity half a second into a 1 s fade from 1 to 0.5
    float afterAll;  // after a second and a half
};

void PrintTo(const FadeCase& c, std::ostream* os) {
    *os << c.name;
}

const FadeCase fadeCases[] = {
    {.name = "RealTimeRunsThroughThePause",
     .timeScale = 0,
     .realTime = true,
     .afterHalf = 0.75f,
     .afterAll = 0.5f},
    {.name = "GameTimeHoldsDuringThePause",
     .timeScale = 0,
     .realTime = false,
     .afterHalf = 1.0f,
     .afterAll = 1.0f},
    {.name = "GameTimeAtHalfSpeedTakesTwiceAsLong",
     .timeScale = 0.5f,
     .realTime = false,
     .afterHalf = 0.875f,
     .afterAll = 0.625f},
    {.name = "RealTimeIgnoresASlowMotion",
     .timeScale = 0.5f,
     .realTime = true,
     .afterHalf = 0.75f,
     .afterAll = 0.5f},
};

class CrossFade : public CrossFadeTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CrossFade, MovesTheOpacityOnItsClock) {
    const FadeCase& c = GetParam();
    world.time().setTimeScale(c.timeScale);
    image.crossFadeAlpha(0.5f, 1.0f, c.realTime);
    frames(2, 0.25);
    EXPECT_NEAR(image.fadeAlpha(), c.afterHalf, 1e-5f);
    frames(4, 0.25);
    EXPECT_NEAR(image.fadeAlpha(), c.afterAll, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Graphic, CrossFade, ::testing::ValuesIn(fadeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrossFadeTest, ANewFadeStartsFromWhereTheLastOneStands) {
    image.crossFadeAlpha(0, 1, false);
    frames(2, 0.25);
    image.crossFadeAlpha(1, 1, false);
    frames(2, 0.25);
    EXPECT_NEAR(image.fadeAlpha(), 0.75f, 1e-5f);
}

TEST_F(CrossFadeTest, AZeroDurationSetsTheOpacityAtOnce) {
    image.crossFadeAlpha(0.1f, 0, false);
    EXPECT_FLOAT_EQ(image.fadeAlpha(), 0.1f);
}

TEST_F(CrossFadeTest, TheFadeMultipliesTheDrawnOpacityNotTheColour) {
    image.color.a = 0.5f;
    image.crossFadeAlpha(0.5f, 0, false);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_FLOAT_EQ(image.drawColor(1).a, 0.25f);
}

} // namespace
} // namespace vyr
