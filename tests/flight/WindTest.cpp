#include "flight/MotionTestSupport.h"
#include "flight/accessories/GSWindMeterAux.h"
#include "flight/accessories/GSurfaceWindZone.h"
#include "platform/engine/math/Mathf.h"
#include "support/Near.h"

#include <cmath>

namespace vyr::test {
namespace {

class WindTest : public MotionTest {
protected:
    const Time& clock() const { return world.time(); }
};

TEST_F(WindTest, WithTheDefaultsTheWindSpeedSwingsBetweenOneAndThree) {
    GWindBasic& w = *world.createObject("Wind").addComponent<GWindBasic>();
    float lowest = 1e9f;
    float highest = -1e9f;
    // The gust time is written directly, so 4000 samples need no frames. The paired limits below
    // demand that the swing stays within 1 to 3 and also comes within 0.05 of both ends.
    for (float t = 0; t < 2000; t += 0.5f) {
        w.gust_t = t;
        lowest = std::min(lowest, w.calcWindForce());
        highest = std::max(highest, w.calcWindForce());
    }
    EXPECT_GE(lowest, 1 - 1e-4f);
    EXPECT_LT(lowest, 1.05f);
    EXPECT_LE(highest, 3 + 1e-4f);
    EXPECT_GT(highest, 2.95f);
}

TEST_F(WindTest, TheSceneWindBlowsAlongItsObjectsForwardAndItsGustsFollowTheFixedClock) {
    GameObject& o = world.createObject("Wind");
    o.transform().setRotation(Quaternion::euler(0, 90, 0)); // forward is +x
    auto* w = o.addComponent<GWindBasic>();
    frames(50);
    EXPECT_NEAR(w->gust_t, 50 * fixedStep(), 1e-4f);
    const Vector3 wind = GWindBasic::windAt({100, 5, -30}, clock());
    // No frame runs between the two calls, so both sides are worked out from the same gust_t.
    EXPECT_TRUE(near(wind, Vector3{1, 0, 0} * w->calcWindForce(), 1e-4f));
    EXPECT_TRUE(near(GWindBasic::windAt({-7, 0, 0}, clock()), wind)) << "uniform in space";
}

TEST_F(WindTest, TheLastWindToStartProvidesTheFieldAndAGoneOneLeavesOnlyTheBlast) {
    GameObject& first = world.createObject("First");
    first.addComponent<GWindBasic>()->biasSpeed = 5;
    GameObject& second = world.createObject("Second");
    auto* zone = second.addComponent<GSurfaceWindZone>();
    // With the bias and both gust speeds equal the expected wind is a constant 7, whatever the
    // gust time. The object is not rotated, so its forward is +z.
    zone->biasSpeed = zone->gust1Speed = zone->gust2Speed = 7;
    frames(1);
    EXPECT_EQ(GWindBasic::windManager.get(), zone);
    EXPECT_TRUE(near(GWindBasic::windAt({}, clock()), {0, 0, 7}));
    world.destroy(second);
    frames(1);
    // The first wind object still exists here, yet it does not take over again; with no blast set
    // either, the field reads zero.
    EXPECT_FALSE(GWindBasic::windManager) << "no dangling provider after the object went";
    EXPECT_TRUE(near(GWindBasic::windAt({}, clock()), Vector3::zero()));
}

TEST_F(WindTest, ABlastPushesAwayFromItsSourceFallingOffWithDistance) {
    // No frame passes and the frequency is 0, so time takes nothing off and the readings show the
    // distance law alone.
    GWindBasic::blowSet(clock(), {10, 0, 0}, 8, 1, 0, 1.5f);
    const Vector3 near4 = GWindBasic::windAt({14, 0, 0}, clock());
    const Vector3 far16 = GWindBasic::windAt({10, 0, -16}, clock());
    // Strength 8 over |d|^1.5, along d: 8 * 4 / 4^1.5 and 8 * 16 / 16^1.5.
    EXPECT_TRUE(near(near4, {4, 0, 0}, 1e-4f));
    EXPECT_TRUE(near(far16, {0, 0, -2}, 1e-4f));
    // The distance is 0 here, which would turn the fall-off into 0/0 if it were not handled apart.
    EXPECT_TRUE(near(GWindBasic::windAt({10, 0, 0}, clock()), Vector3::zero()))
        << "nothing at the source itself";
}

TEST_F(WindTest, ABlastOscillatesAndDecaysToNothingAfterItsDuration) {
    frames(10);
    GWindBasic::blowSet(clock(), {0, 0, 0}, 10, 1, 10, 1);
    bool outward = false;
    bool inward = false;
    for (int i = 0; i < 100; ++i) { // 2 s
        frames(1);
        // At distance 1 the fall-off divides by 1, so this component is strength times envelope
        // times cosine. At 0.5 s the limit is 10 * 0.54 = 5.4.
        const float push = GWindBasic::windAt({1, 0, 0}, clock()).x;
        const float elapsed = float(i + 1) * fixedStep();
        EXPECT_LE(std::abs(push), 10 * std::max(0.0f, 1 - elapsed + 2 * fixedStep()) + 1e-4f);
        outward = outward || push > 0;
        inward = inward || push < 0;
        if (elapsed > 1 + 2 * fixedStep()) {
            EXPECT_EQ(push, 0) << "over at " << elapsed << " s";
        }
    }
    EXPECT_TRUE(outward && inward) << "its sign follows the cosine";
    EXPECT_GE(GWindBasic::blowDuration, 0) << "the blast never counts below zero";
}

TEST_F(WindTest, ManyReadingsWithinOneFixedStepAdvanceTheBlastClockOnce) {
    GWindBasic::blowSet(clock(), {0, 0, 0}, 10, 1, 0, 1);
    frames(2);
    GWindBasic::windAt({1, 0, 0}, clock());
    // The first reading accounts for the two elapsed steps and leaves 1 - 0.04 = 0.96 s; twenty
    // more in the same step must take nothing off.
    const float left = GWindBasic::blowDuration;
    for (int i = 0; i < 20; ++i)
        GWindBasic::windAt({1, 0, 0}, clock());
    EXPECT_EQ(GWindBasic::blowDuration, left);
    EXPECT_NEAR(left, 1 - 2 * fixedStep(), 1e-4f);
}

// The blast's clock starts when it is set, even when nobody has asked for the wind for a while.
TEST_F(WindTest, ABlastSetAfterAQuietSpellLastsItsWholeDuration) {
    frames(250);
    GWindBasic::blowSet(clock(), {0, 0, 0}, 10, 1, 0, 1);
    frames(2);
    // Two steps into a blast of one second: 10 * 0.96 = 9.6. Charging it with the 5 s before it
    // was set would have ended it already.
    EXPECT_NEAR(GWindBasic::windAt({1, 0, 0}, clock()).x, 10 * (1 - 2 * fixedStep()), 0.05f);
}

TEST_F(WindTest, TheWindsockPointsDownwindAndFillsAsTheWindRises) {
    steadyWind({8, 0, 0});
    GameObject& sock = world.createObject("Windsock");
    GameObject& pivot = world.createObject("WindMeterPivot", &sock.transform());
    GameObject& scaler = world.createObject("WindMeterScaler", &pivot.transform());
    GameObject& node = world.createObject("WindMeterNode", &scaler.transform());
    auto* meter = sock.addComponent<GSWindMeterAux>();
    meter->neg_windspeed_filter = 0.5f;
    // Enough frames for the filtered wind to settle at 8, because the angle expected below is
    // computed from that settled value.
    frames(30);
    EXPECT_TRUE(near(pivot.transform().forward(), {1, 0, 0}, 1e-3f)) << "downwind";
    const float m = meter->neg_windspeed_filtered.magnitude();
    EXPECT_NEAR(m, 8, 1e-3f);
    const float t = meter->t;
    EXPECT_NEAR(t, 30 * fixedStep(), 1e-4f);
    // Wind 8 at t = 0.6 gives about 64.3 - 0.6 - 0.2 = 63.5 degrees. In weaker wind -10 / m falls
    // and the powers sink toward 0; in stronger wind they approach 1, so the angle grows with the
    // wind while the sines make it flutter.
    const float vangle = std::pow(1.3f, -10 / m) * (10 * std::sin(2 * t) + 80) +
                         std::pow(2.3f, -10 / m) * 6 * std::sin(10 * t) +
                         std::pow(3.3f, -10 / m) * 3 * std::sin(100 * t);
    EXPECT_NEAR(meter->vangle, vangle, 1e-3f);
    // The same 63.5 degrees stretch the scaler to about 0.895 and tilt the node by about 0.445 *
    // 55 - 5 = 19.5 degrees.
    EXPECT_NEAR(scaler.transform().localScale().z, std::sin(vangle * mathf::Deg2Rad), 1e-4f);
    EXPECT_TRUE(sameRotation(node.transform().localRotation(),
                             Quaternion::euler(std::cos(vangle * mathf::Deg2Rad) * 55 - 5, 0, 0)));
}

TEST_F(WindTest, InCalmAirTheWindsockHangsAndKeepsItsHeading) {
    GameObject& sock = world.createObject("Windsock");
    GameObject& pivot = world.createObject("WindMeterPivot", &sock.transform());
    world.createObject("WindMeterScaler", &pivot.transform());
    world.createObject("WindMeterNode", &pivot.transform());
    // Still air has no direction to turn to, so a heading other than the default is set first to
    // show that it is kept.
    pivot.transform().setRotation(Quaternion::euler(0, 45, 0));
    auto* meter = sock.addComponent<GSWindMeterAux>();
    frames(10);
    EXPECT_EQ(meter->vangle, 0) << "every term fades out without wind";
    EXPECT_TRUE(sameRotation(pivot.transform().rotation(), Quaternion::euler(0, 45, 0)));
}

} // namespace
} // namespace vyr::test
