// What the UI costs on a HUD-sized screen of about 200 widgets (40 buttons with labels, a panel
// of icons, sliders and a scroll view of 60 entries): one layout pass, one hit test, a whole
// headless frame with a finger held down, and queueing the drawn frame for the GUI pass.

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputPoll.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace vyr;

// Takes the queued GUI items as the window would, without a GPU.
class CountingBackend final : public RenderBackend {
public:
    // Passing the size to DoNotOptimize keeps the compiler from dropping the request for the
    // items.
    void drawFrame(const World&, const RenderSettings&, Gui& gui) override {
        benchmark::DoNotOptimize(gui.sortedItems().size());
    }
};

struct Hud {
    // The Input service and its poll are put in place before UiSystem is created and before the
    // first frame runs.
    Hud() {
        Screen::setSize(1280, 720);
        world.services().set<Input>(&input);
        world.addSystem(&poll);
        ui = std::make_unique<UiSystem>(world);
        GameObject& canvas = world.createObject("Canvas");
        auto* c = canvas.addComponent<Canvas>();
        c->uiScaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
        for (int i = 0; i < 40; ++i) {
            // Ten columns and four rows: button 0 sits at (-560, -300), button 39 at (520, -60).
            GameObject& b = rect("Button " + std::to_string(i), canvas,
                                 {float(i % 10) * 120 - 560, float(i / 10) * 80 - 300}, {100, 60});
            b.addComponent<Image>();
            b.addComponent<Button>();
            rect("Label", b, {0, 0}, {90, 40}).addComponent<Text>()->text =
                "Fire " + std::to_string(i);
        }
        GameObject& panel = rect("Panel", canvas, {0, 200}, {1200, 200});
        panel.addComponent<Image>();
        panel.addComponent<PanelGroup>();
        for (int i = 0; i < 30; ++i)
            rect("Icon " + std::to_string(i), panel,
                 {float(i % 15) * 80 - 560, float(i / 15) * 90 - 45}, {64, 64})
                .addComponent<Image>();
        for (int i = 0; i < 4; ++i) {
            GameObject& s =
                rect("Slider " + std::to_string(i), canvas, {-400 + 260 * float(i), 60}, {240, 20});
            s.addComponent<Image>();
            auto* slider = s.addComponent<Slider>();
            // rect gives every object a RectTransform, so these look-ups always find one.
            slider->fillRect = rect("Fill", s, {0, 0}, {0, 0}).getComponent<RectTransform>();
            slider->handleRect = rect("Handle", s, {0, 0}, {20, 0}).getComponent<RectTransform>();
        }
        GameObject& view = rect("List", canvas, {500, -100}, {240, 300});
        view.addComponent<Image>();
        // 30 entries at a pitch of 60 make the height of 1800, six times that of the 300-high
        // view, so there is plenty to scroll.
        GameObject& content = rect("Content", view, {0, 0}, {0, 1800});
        view.addComponent<ScrollRect>()->content = content.getComponent<RectTransform>();
        for (int i = 0; i < 30; ++i) {
            // Entry 0 sits at y 870, half a pitch below the content's half height of 900, and
            // entry 29 at -870, so the column is centred on 0.
            GameObject& e =
                rect("Entry " + std::to_string(i), content, {0, 870 - 60 * float(i)}, {220, 50});
            e.addComponent<Image>();
            rect("Name", e, {0, 0}, {200, 40}).addComponent<Text>()->text =
                "Car " + std::to_string(i);
        }
        // Runs the first frame here, so that one-time start-up work stays out of the timed loops.
        world.frame(1.0 / 60);
    }
    // Members die in reverse order, so the world outlives the input, the poll and the UI system.
    // The UI goes first while its world is intact, then the poll and the service are unhooked so
    // that the world is not left with pointers to dead members.
    ~Hud() {
        ui.reset();
        world.removeSystem(&poll);
        world.services().set<Input>(nullptr);
    }
    // Returns the new object so that callers can chain addComponent or use it as the parent of
    // further widgets.
    GameObject& rect(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
        GameObject& o = world.createObject(name, &parent.transform());
        auto* rt = o.addComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o;
    }

    // The order of these members matters: the poll binds a reference to input, which must be
    // declared before it, and the world comes first so that it is destroyed last.
    World world;
    Input input;
    InputPoll poll{input};
    std::unique_ptr<UiSystem> ui;
};

void BM_LayoutPass(benchmark::State& state) {
    Hud hud;
    for (auto _ : state)
        hud.ui->layout();
    state.counters["widgets"] = double(hud.ui->nodes().size());
}
BENCHMARK(BM_LayoutPass);

void BM_HitTest(benchmark::State& state) {
    Hud hud;
    // Brings the rectangles up to date once, so the loop times hit tests alone.
    hud.ui->layout();
    float x = 0;
    for (auto _ : state) {
        // Sweeps the screen's width in steps of 7.3 at a fixed height, starting again from 0 once
        // x has passed 1280. Successive tests thus land on different spots instead of repeating
        // one.
        x = x > 1280 ? 0 : x + 7.3f;
        benchmark::DoNotOptimize(hud.ui->raycast({x, 97}));
    }
}
BENCHMARK(BM_HitTest);

void BM_HeadlessFrameWithAHeldTouch(benchmark::State& state) {
    Hud hud;
    // No end event is ever pushed, so finger 0 stays down for the whole run. The moves below must
    // carry the same id.
    hud.input.push(input_event::TouchBegin{0, {100, 60}});
    float x = 100;
    for (auto _ : state) {
        // Drags the finger right by one unit a frame, and after 201 jumps back to 100, so each
        // frame has a real movement to handle.
        x = x > 200 ? 100 : x + 1;
        hud.input.push(input_event::TouchMove{0, {x, 60}});
        hud.world.frame(1.0 / 60);
    }
}
BENCHMARK(BM_HeadlessFrameWithAHeldTouch);

void BM_WindowFrameQueueingTheDrawing(benchmark::State& state) {
    Hud hud;
    // Declared after the HUD, so it is destroyed while the world it refers to still exists.
    RenderSystem render(hud.world, std::make_unique<CountingBackend>());
    // The HUD's own first frame ran without a renderer, so one more frame takes the first drawn
    // one out of the timing.
    hud.world.frame(1.0 / 60);
    for (auto _ : state)
        hud.world.frame(1.0 / 60);
}
BENCHMARK(BM_WindowFrameQueueingTheDrawing);

} // namespace
