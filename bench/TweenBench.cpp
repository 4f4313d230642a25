// What the tween service costs per frame with a screen full of running UI and prop tweens,
// and what starting and finishing one costs once the pool has grown (a button pop, a fade).

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweener.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class Panel : public vyr::Component {
public:
    float alpha = 0;
};

void BM_RunningTweensPerFrame(benchmark::State& state) {
    vyr::World world;
    vyr::Tweener tweener(world);
    for (int i = 0; i < state.range(0); ++i) {
        vyr::GameObject& o = world.createObject("Icon " + std::to_string(i));
        Panel* p = o.addComponent<Panel>();
        if (i % 2)
            tweener.moveLocal(o, {1, 2, 0}, 0.5f).setEase(vyr::Ease::InOutQuad).setLoopPingPong();
        else
            tweener
                .value(
                    *p, [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, 1, 0.4f)
                .setEase(vyr::Ease::PingPong);
    }
    for (auto _ : state)
        world.frame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunningTweensPerFrame)->Arg(100)->Arg(1000);

void BM_StartAndFinishATween(benchmark::State& state) {
    vyr::World world;
    vyr::Tweener tweener(world);
    vyr::GameObject& o = world.createObject("Button");
    int done = 0;
    for (auto _ : state) {
        tweener.scale(o, {1.2f, 1.2f, 1}, 0.01f).setEase(vyr::Ease::OutBack).setOnComplete([&] {
            ++done;
        });
        tweener.update(0.02f, 0.02f);
    }
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_StartAndFinishATween);

} // namespace
