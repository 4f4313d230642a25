// The tween service: timing, delays, loops, callbacks and chaining, real time through the
// pause, and the end of tweens whose target goes away.

#include "tween/TweenTestSupport.h"

#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace vyr::test {
namespace {

// With no ease set the move is linear: 8 m in 1 s is 2 m per quarter-second frame. The last frame
// must hit the target exactly, hence the plain equality there.
TEST_F(TweenTest, AMoveCoversItsDistanceOverItsDurationAndEndsExactly) {
    GameObject& o = spawn();
    o.transform().setPosition({0, 1, 0});
    TweenHandle h = tweener.move(o, {8, 1, 0}, 1);
    frames(1);
    EXPECT_FLOAT_EQ(o.transform().position().x, 2);
    frames(2);
    EXPECT_FLOAT_EQ(o.transform().position().x, 6);
    EXPECT_TRUE(h.running());
    frames(1);
    EXPECT_EQ(o.transform().position(), (Vector3{8, 1, 0}));
    EXPECT_FALSE(h.running());
    EXPECT_FALSE(tweener.isTweening(o));
}

// One tweened property: start launches a 1 s tween on the given object and read returns the
// channel to compare at its middle. A reader may also check neighbouring values, as the
// single-coordinate case does by returning -999 when x or y was touched.
struct PropertyCase {
    const char* name;
    std::function<TweenHandle(Tweener&, GameObject&)> start;
    std::function<float(GameObject&)> read; // the tweened channel
    float half;                             // halfway through a 1 s tween
};

class PropertyTable : public TweenTest, public testing::WithParamInterface<PropertyCase> {};

TEST_P(PropertyTable, DrivesItsPropertyFromTheCurrentValue) {
    // The parent's offset tells world from local space: the child at local x = 2 stands at world x
    // = 102, so a move to 0 is halfway at 51 in world space and at 1 in local space.
    GameObject& parent = spawn("Parent");
    parent.transform().setPosition({100, 0, 0});
    GameObject& o = world.createObject("Child", &parent.transform());
    o.transform().setLocalPosition({2, 4, 6});
    o.transform().setLocalScale({1, 1, 1});
    GetParam().start(tweener, o);
    frames(2);
    EXPECT_NEAR(GetParam().read(o), GetParam().half, 1e-4f);
}

// Midpoints follow from the child's start values: z from 6 to -2 passes 2, scale from 1 to 3
// passes 2, and OutQuad at half time has covered 0.75 of the way from 2 to 6, which is 5.
const PropertyCase kProperties[] = {
    {.name = "WorldPosition",
     .start =
         [](Tweener& t, GameObject& o) {
             return t.move(o, {0, 0, 0}, 1);
         },
     .read = [](GameObject& o) { return o.transform().position().x; },
     .half = 51},
    {.name = "LocalPosition",
     .start =
         [](Tweener& t, GameObject& o) {
             return t.moveLocal(o, {0, 0, 0}, 1);
         },
     .read = [](GameObject& o) { return o.transform().localPosition().x; },
     .half = 1},
    {.name = "OneLocalCoordinateLeavingTheOthers",
     .start = [](Tweener& t, GameObject& o) { return t.moveLocalZ(o, -2, 1); },
     .read =
         [](GameObject& o) {
             Vector3 p = o.transform().localPosition();
             return p.x == 2 && p.y == 4 ? p.z : -999;
         },
     .half = 2},
    {.name = "LocalScale",
     .start =
         [](Tweener& t, GameObject& o) {
             return t.scale(o, {3, 3, 3}, 1);
         },
     .read = [](GameObject& o) { return o.transform().localScale().y; },
     .half = 2},
    {.name = "LocalRotationAngles",
     .start =
         [](Tweener& t, GameObject& o) {
             return t.rotateLocal(o, {0, 90, 0}, 1);
         },
     .read = [](GameObject& o) { return o.transform().localEulerAngles().y; },
     .half = 45},
    {.name = "EasedValues",
     .start = [](Tweener& t,
                 GameObject& o) { return t.moveLocalX(o, 6, 1).setEase(Ease::OutQuad); },
     .read = [](GameObject& o) { return o.transform().localPosition().x; },
     .half = 5},
};

INSTANTIATE_TEST_SUITE_P(Tweener, PropertyTable, testing::ValuesIn(kProperties),
                         [](const auto& info) { return std::string(info.param.name); });

// A component whose fields generic tweens reach through lambdas. These capture the raw pointer, so
// a tween must not outlive the component it is bound to.
class Fader : public Component {
public:
    float alpha = 0; // what a panel group's opacity would be
    Color tint;
    int writes = 0;
};

TEST_F(TweenTest, AGenericTweenReadsAndWritesThroughItsGetterAndSetter) {
    Fader* f = spawn().addComponent<Fader>();
    f->alpha = 0.2f;
    tweener.value(
        *f, [f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 1, 1);
    tweener.value(
        *f, [f] { return f->tint; }, [f](Color c) { f->tint = c; }, Color{1, 0, 0.5f, 0}, 1);
    // Half way, alpha is 0.2 + 0.8 / 2 = 0.6, and each colour channel moves by itself: blue from 0
    // to 0.25, opacity from 1 down to 0.5.
    frames(2);
    EXPECT_FLOAT_EQ(f->alpha, 0.6f);
    EXPECT_FLOAT_EQ(f->tint.r, 0.5f);
    EXPECT_FLOAT_EQ(f->tint.b, 0.25f);
    EXPECT_FLOAT_EQ(f->tint.a, 0.5f);
}

TEST_F(TweenTest, AGivenStartReplacesTheCurrentValue) {
    GameObject& o = spawn();
    // A quarter of the way from 6 to 10 is 7; starting from the current 0 it would be 2.5.
    tweener.moveLocalX(o, 10, 1).setFrom(6);
    frames(1);
    EXPECT_FLOAT_EQ(x(o), 7);
}

TEST_F(TweenTest, ADelayHoldsTheTweenAndItsStartValueIsReadWhenItEnds) {
    GameObject& o = spawn();
    std::vector<float> startedAt;
    tweener.moveLocalX(o, 10, 1).setDelay(0.5f).setOnStart([&] { startedAt.push_back(x(o)); });
    frames(1);
    o.transform().setLocalPosition({2, 0, 0}); // moved during the delay
    EXPECT_TRUE(startedAt.empty());
    frames(1); // the delay is over at the end of this frame
    // The start callback runs once, after the delay, and already sees the moved position. No time
    // is left over in this frame, so x is still 2.
    EXPECT_EQ(startedAt, (std::vector<float>{2}));
    EXPECT_FLOAT_EQ(x(o), 2);
    frames(1);
    EXPECT_FLOAT_EQ(x(o), 4); // a quarter of the way from 2 to 10
}

TEST_F(TweenTest, TheRemainderOfADelayCountsTowardsTheTween) {
    GameObject& o = spawn();
    tweener.moveLocalX(o, 10, 1).setDelay(0.1f);
    frames(1); // 0.1 s of delay, then 0.15 s of tween
    EXPECT_NEAR(x(o), 1.5f, 1e-5f);
}

TEST_F(TweenTest, ARepeatedTweenRestartsThenCompletesOnceAtTheEnd) {
    GameObject& o = spawn();
    int completed = 0;
    tweener.moveLocalX(o, 4, 1).setRepeat(3).setOnComplete([&] { ++completed; });
    // setRepeat(3) means three plays in total: 1.25 s is a quarter into the second, 2.75 s three
    // quarters into the third, and the twelfth frame ends it.
    frames(5); // into the second play
    EXPECT_FLOAT_EQ(x(o), 1);
    frames(6);
    EXPECT_FLOAT_EQ(x(o), 3);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_FLOAT_EQ(x(o), 4);
    EXPECT_EQ(completed, 1);
    frames(4);
    EXPECT_FLOAT_EQ(x(o), 4);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, APingPongGoesThereAndBackForever) {
    GameObject& o = spawn();
    TweenHandle h = tweener.moveLocalX(o, 4, 1).setLoopPingPong();
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        frames(1);
        seen.push_back(x(o));
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4, 3, 2, 1, 0, 1, 2}));
    EXPECT_TRUE(h.running());
}

TEST_F(TweenTest, APingPongOfSomeCyclesEndsAtItsStart) {
    GameObject& o = spawn();
    int completed = 0;
    // A cycle is there and back, so two cycles are four legs or 16 frames; after 15 the object is
    // one step short of its start.
    tweener.moveLocalX(o, 4, 1).setLoopPingPong(2).setOnComplete([&] { ++completed; });
    frames(15);
    EXPECT_FLOAT_EQ(x(o), 1);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_FLOAT_EQ(x(o), 0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweener.isTweening(o));
}

TEST_F(TweenTest, ThePingPongEaseLoopsBackAndForthForever) {
    GameObject& o = spawn();
    // The ease brings the loop with it, with no call to setLoopPingPong: 1.5 s is half way back,
    // at 2.
    tweener.moveLocalX(o, 4, 1).setEase(Ease::PingPong);
    frames(6);
    EXPECT_FLOAT_EQ(x(o), 2);
    frames(40);
    EXPECT_TRUE(tweener.isTweening(o));
}

TEST_F(TweenTest, LegsShorterThanAFrameAreCountedNotSkipped) {
    GameObject& o = spawn();
    int completed = 0;
    // 0.25 s covers five legs of 0.05 s: the fifth play ends there.
    tweener.moveLocalX(o, 1, 0.05f).setRepeat(5).setOnComplete([&] { ++completed; });
    // One frame has to run through all five plays, carrying the leftover time from each to the
    // next, and still report completion once.
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(x(o), 1);
}

TEST_F(TweenTest, ACompletionCanChainTheNextTweenFromWhereTheFirstEnded) {
    // A tank barrel's recoil: back fast, then return slowly.
    GameObject& barrel = spawn("Barrel");
    barrel.transform().setLocalPosition({0, 0, -1.33f});
    std::vector<std::string> order;
    tweener.moveLocalZ(barrel, -1.66f, 0.08f).setOnComplete([&] {
        order.push_back("recoiled");
        tweener.moveLocalZ(barrel, -1.33f, 0.2f).setOnComplete([&] { order.push_back("back"); });
    });
    // Four frames of 0.02 s end the 0.08 s recoil. The tween chained in its callback takes its
    // first step in the next frame: a tenth of 0.33, or 0.033.
    frames(4, 0.02);
    EXPECT_FLOAT_EQ(barrel.transform().localPosition().z, -1.66f);
    frames(1, 0.02);
    EXPECT_NEAR(barrel.transform().localPosition().z, -1.66f + 0.033f, 1e-4f);
    frames(10, 0.02);
    EXPECT_FLOAT_EQ(barrel.transform().localPosition().z, -1.33f);
    EXPECT_EQ(order, (std::vector<std::string>{"recoiled", "back"}));
    EXPECT_EQ(tweener.activeCount(), 0u);
}

TEST_F(TweenTest, ASetterThatStartsTweensOnTheLastWriteStillCompletesOnce) {
    // Game code in a setter may start tweens of its own; the pool grows under the running one.
    Fader* f = spawn().addComponent<Fader>();
    GameObject& other = spawn("Other");
    int completions = 0;
    // The 0.05 s tween ends within the first frame, so its last write starts 64 tweens before its
    // own completion is due. That completion must still be found after the pool has changed, and
    // run once.
    tweener
        .value(
            *f, [f] { return f->alpha; },
            [&, f](float a) {
                f->alpha = a;
                if (a >= 1)
                    for (int i = 0; i < 64; ++i)
                        tweener.moveLocalZ(other, float(i), 1);
            },
            1, 0.05f)
        .setOnComplete([&] { ++completions; });
    frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(f->alpha, 1);
}

TEST_F(TweenTest, ThePauseHoldsGameTimeTweensWhileRealTimeOnesRun) {
    GameObject& scaled = spawn("Scaled");
    GameObject& real = spawn("Real");
    int realDone = 0;
    tweener.moveLocalX(scaled, 4, 1);
    tweener.moveLocalX(real, 4, 1).setIgnoreTimeScale().setOnComplete([&] { ++realDone; });
    world.time().setTimeScale(0);
    frames(4);
    EXPECT_FLOAT_EQ(x(scaled), 0);
    EXPECT_FLOAT_EQ(x(real), 4);
    EXPECT_EQ(realDone, 1);
    world.time().setTimeScale(1);
    // The held tween goes on from 0 and does not catch up on the paused second.
    frames(1);
    EXPECT_FLOAT_EQ(x(scaled), 1);
}

TEST_F(TweenTest, ATimeScaleSpeedsGameTimeTweens) {
    GameObject& o = spawn();
    tweener.moveLocalX(o, 4, 1);
    world.time().setTimeScale(2);
    frames(1);
    EXPECT_FLOAT_EQ(x(o), 2);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensWithoutCallbacks) {
    GameObject& o = spawn();
    int calls = 0;
    tweener.moveLocalX(o, 4, 1).setOnComplete([&] { ++calls; });
    // This one still waits in its delay when the object goes, so its start callback must stay
    // silent as well.
    tweener.scale(o, {2, 2, 2}, 0.5f).setDelay(1).setOnStart([&] { ++calls; });
    frames(1);
    world.destroy(o);
    frames(8);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweener.activeCount(), 0u);
}

TEST_F(TweenTest, DestroyingTheBoundComponentEndsItsTweenBeforeItsSetterRunsAgain) {
    GameObject& o = spawn();
    Fader* f = o.addComponent<Fader>();
    tweener.value(
        *f, [f] { return f->alpha; },
        [f](float a) {
            f->alpha = a;
            ++f->writes;
        },
        1, 1);
    frames(1);
    EXPECT_EQ(f->writes, 1);
    // Just the component goes, and its object lives on: the tween must end with what it is bound
    // to, or the setter would write through a dangling pointer.
    world.destroy(*f);
    frames(4); // the component's memory is gone after the first of these frames
    EXPECT_EQ(tweener.activeCount(), 0u);
    EXPECT_TRUE(o.alive());
}

TEST_F(TweenTest, CancelEndsOneTweenSilentlyAndIgnoresStaleIds) {
    GameObject& o = spawn();
    int calls = 0;
    TweenHandle x1 = tweener.moveLocalX(o, 4, 1).setOnComplete([&] { ++calls; });
    TweenHandle y1 = tweener.moveLocalY(o, 4, 1);
    frames(1);
    tweener.cancel(x1.id());
    frames(4);
    EXPECT_FLOAT_EQ(x(o), 1);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 4);
    EXPECT_EQ(calls, 0);
    // The freed slot takes a new tween; the old id must not reach it.
    TweenHandle z1 = tweener.moveLocalZ(o, 4, 1);
    // x1 was cancelled and y1 ran to its end, so both ids are stale; 0 names no tween. A setter on
    // a stale handle must not delay z1 either.
    tweener.cancel(x1.id());
    tweener.cancel(y1.id());
    tweener.cancel(0);
    x1.setDelay(5);
    EXPECT_TRUE(z1.running());
}

TEST_F(TweenTest, CancelAllEndsOnlyThatObjectsTweens) {
    GameObject& a = spawn("A");
    GameObject& b = spawn("B");
    Fader* f = a.addComponent<Fader>();
    tweener.moveLocalX(a, 4, 1);
    tweener.value(
        *f, [f] { return f->alpha; }, [f](float v) { f->alpha = v; }, 1, 1);
    tweener.moveLocalX(b, 4, 1);
    EXPECT_TRUE(tweener.isTweening(a));
    // cancelAll covers tweens on the object and those bound to its components. It comes before the
    // first frame, so nothing has moved yet on A.
    tweener.cancelAll(a);
    EXPECT_FALSE(tweener.isTweening(a));
    EXPECT_TRUE(tweener.isTweening(b));
    frames(1);
    EXPECT_FLOAT_EQ(x(a), 0);
    EXPECT_FLOAT_EQ(f->alpha, 0);
    EXPECT_FLOAT_EQ(x(b), 1);
}

TEST_F(TweenTest, ACallbackMayCancelOtherTweensAndStartManyNewOnes) {
    GameObject& o = spawn();
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 40; ++i)
        crowd.push_back(&world.createObject("Crowd"));
    TweenHandle victim = tweener.moveLocalY(o, 4, 1);
    tweener.moveLocalX(o, 4, 0.25f).setOnComplete([&] {
        victim.cancel();
        for (GameObject* c : crowd)
            tweener.moveLocalX(*c, 1, 0.25f);
    });
    frames(1);
    EXPECT_FALSE(victim.running());
    // The finished tween and the cancelled one are gone. The new 0.25 s tweens would be done too
    // if they were stepped in the frame that started them, so 40 means they wait for the next.
    EXPECT_EQ(tweener.activeCount(), 40u);
    frames(1);
    for (GameObject* c : crowd)
        EXPECT_FLOAT_EQ(x(*c), 1);
}

TEST_F(TweenTest, AZeroLengthTweenJumpsToItsEndOnItsFirstFrame) {
    GameObject& o = spawn();
    int completed = 0;
    tweener.moveLocalX(o, 3, 0).setOnComplete([&] { ++completed; });
    // Starting the tween writes nothing, even at zero length; the jump and the completion come
    // with the frame.
    EXPECT_FLOAT_EQ(x(o), 0);
    frames(1);
    EXPECT_FLOAT_EQ(x(o), 3);
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace vyr::test
