#include "vehicles/VehicleComponentsTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "vehicles/BikeComponents.h"

namespace vyr::test {
namespace {

class BikeRider : public VehicleComponentsTest {
protected:
    // The bike is built but not woken, so a test can still set its clips or clear its driver
    // before start().
    void SetUp() override {
        b = buildBike({0, 0, 4});
        line = clip(0.5f);
        shout = clip(0.25f);
    }
    void start() {
        wake(*b.root);
        frames(1);
        // Kept as a Ref so a test can ask whether the rider still exists after he has been
        // removed.
        riderRef = b.rider;
    }
    Animator& anim() const { return *b.rider->getComponent<Animator>(); }

    ComponentBike b;
    AudioClipPtr line;
    AudioClipPtr shout;
    Ref<GameObject> riderRef;
};

TEST_F(BikeRider, AWokenBikeIsARootWithItsRiderInTheSaddle) {
    start();
    EXPECT_EQ(b.root->transform().parent(), nullptr);
    EXPECT_TRUE(b.bike->driving);
    EXPECT_EQ(b.bike->Anim.get(), &anim());
    EXPECT_TRUE(anim().getBool("Driving"));
    EXPECT_TRUE(near(b.rider->transform().position(), b.seat->position()));
}

TEST_F(BikeRider, PushedOffWithoutWordsTheRiderLeavesAfterAThirdOfASecondAndIsForgotten) {
    start();
    b.bike->getOff_Die();
    EXPECT_FALSE(b.bike->driving);
    EXPECT_FALSE(anim().getBool("Driving"));
    seconds(0.25f);
    EXPECT_EQ(b.rider->transform().parent(),
              &b.root->transform().child(1)->gameObject().transform());
    EXPECT_EQ(b.bike->driver.get(), &b.rider->transform());
    seconds(0.1f);
    EXPECT_EQ(b.rider->transform().parent(), nullptr);
    EXPECT_EQ(b.bike->driver.get(), nullptr);
    EXPECT_FALSE(b.voice->isPlaying());
    seconds(9.8f);
    EXPECT_TRUE(riderRef);
    seconds(0.3f);
    EXPECT_FALSE(riderRef) << "removed 10 s after leaving the bike";
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

TEST_F(BikeRider, TheRiderSpeaksShoutsAndOnlyThenLeaves) {
    b.bike->dialogue = {line};
    b.bike->deathSoundClips = {shout};
    start();
    b.bike->getOff_Die();
    EXPECT_EQ(b.voice->clip, line);
    EXPECT_TRUE(b.voice->isPlaying());
    // The line lasts 0.5 s and the rider leaves 0.3 s after it, so 0.55 s falls between the two
    // and the later 0.85 s is past both.
    seconds(0.55f);
    EXPECT_EQ(b.voice->clip, shout);
    EXPECT_EQ(b.bike->driver.get(), &b.rider->transform());
    seconds(0.3f);
    EXPECT_EQ(b.bike->driver.get(), nullptr) << "0.3 s after the line, shout or not";
}

TEST_F(BikeRider, GettingOnCallsItEveryFrameButTheRiderIsPushedOffOnce) {
    b.bike->dialogue = {line};
    start();
    // Twenty calls, one a frame, should leave the voice about 0.33 s into the line; a restart on
    // each call would hold it near zero.
    for (int f = 0; f < 20; ++f) {
        b.bike->getOff_Die();
        frames(1);
    }
    EXPECT_NEAR(b.voice->time(), 20.0f / 60, 1.5f / 60) << "the line was not started over";
    seconds(0.5f);
    EXPECT_EQ(b.bike->driver.get(), nullptr);
}

TEST_F(BikeRider, ARiderlessBikeSkipsTheRiderSteps) {
    b.bike->driver.reset();
    start();
    b.bike->getOff_Die();
    seconds(0.5f);
    EXPECT_FALSE(b.bike->driving);
    EXPECT_EQ(b.bike->Anim.get(), nullptr);
    EXPECT_TRUE(captured.problems().empty()) << captured.problems().front();
}

} // namespace
} // namespace vyr::test
