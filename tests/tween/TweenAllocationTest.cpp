// A steady stream of running tweens costs no allocation per frame once the pool has grown (the
// whole frame is counted, so the engine around them is held to it too).

#include "support/AllocationCounter.h"
#include "tween/TweenTestSupport.h"

#include "platform/engine/Component.h"

namespace vyr::test {
namespace {

class Glow : public Component {
public:
    float alpha = 0;
};

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    for (int i = 0; i < 50; ++i) {
        GameObject& o = world.createObject("Icon");
        Glow* g = o.addComponent<Glow>();
        tweener.moveLocal(o, {1, 2, 3}, 0.5f + 0.01f * float(i)).setLoopPingPong();
        tweener.rotateLocal(o, {0, 0, 90}, 0.7f).setRepeat(0).setEase(Ease::OutBounce);
        tweener
            .value(
                *g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1, 0.3f)
            .setEase(Ease::PingPong)
            .setIgnoreTimeScale();
    }
    frames(1);
    AllocationCounter counter;
    frames(120, 1.0 / 60);
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(tweener.activeCount(), 150u);
}

} // namespace
} // namespace vyr::test
