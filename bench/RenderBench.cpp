// Rendering costs: the visibility pass over 10,000 renderers and two cameras (every run pays it,
// headless too), and a frame of 2,000 boxes drawn at 1280 × 720 through OpenGL (Mesa's software
// renderer under Xvfb: a relative figure, skipped without a display).

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderBackend.h"
#include "platform/render/HiddenGlContext.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace vyr {
namespace {

// n boxes on a grid around the origin, and two cameras looking at it from opposite sides, so
// about half of the boxes is in view of one or the other.
void buildCity(World& world, int n) {
    const int side = 100;
    for (int i = 0; i < n; ++i) {
        GameObject& o = world.createObject("Box");
        o.transform().setPosition({float(i % side) * 3 - 150, 0, float(i / side) * 3 - 150});
        o.addComponent<MeshRenderer>();
    }
    GameObject& a = world.createObject("Camera A");
    a.transform().setPosition({0, 20, -160});
    a.transform().setEulerAngles({20, 0, 0});
    a.addComponent<Camera>()->farClipPlane = 400;
    GameObject& b = world.createObject("Camera B");
    b.transform().setPosition({0, 20, 160});
    b.transform().setEulerAngles({20, 180, 0});
    b.addComponent<Camera>()->farClipPlane = 400;
}

void VisibilityOf10000RenderersAnd2Cameras(benchmark::State& state) {
    World world;
    RenderSystem render(world);
    buildCity(world, 10000);
    size_t visible = 0;
    for (auto _ : state) {
        render.visibility();
        benchmark::ClobberMemory();
    }
    for (Renderer* r : Renderer::enabledRenderers())
        visible += r->isVisible() ? 1 : 0;
    state.counters["visible"] = double(visible);
}
BENCHMARK(VisibilityOf10000RenderersAnd2Cameras)->Unit(benchmark::kMicrosecond);

void FrameOf2000BoxesAt1280x720(benchmark::State& state) {
    HiddenGlContext context;
    std::string why;
    if (!context.open(1280, 720, why)) {
        state.SkipWithError((why + ": run under xvfb-run -a -s \"-screen 0 1280x720x24\"").c_str());
        return;
    }
    std::string error;
    auto backend = GlRenderBackend::create(error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    backend->setDrawableSize(1280, 720);
    World world;
    RenderSystem render(world, std::move(backend));
    buildCity(world, 2000);
    for (auto _ : state) {
        world.frame(1.0 / 60.0);
        context.swap();
    }
    render.setBackend(nullptr);
    Screen::setSize(1280, 720);
}
BENCHMARK(FrameOf2000BoxesAt1280x720)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace
} // namespace vyr
