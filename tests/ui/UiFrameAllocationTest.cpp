// A steady HUD frame — layout, hit-testing a held and moving touch, a scroll view gliding, a
// fade running, a counter text changing, and the drawing into the GUI queue — allocates nothing
// once it has been drawn once (the whole frame is counted, the engine around it included).

#include "UiTestSupport.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/AllocationCounter.h"

namespace vyr {
namespace {

// Takes the frame the way the window's backend does, without a GPU.
class ReadingBackend final : public RenderBackend {
public:
    void drawFrame(const World&, const RenderSettings&, Gui& gui) override {
        items += gui.sortedItems().size();
    }
    size_t items = 0;
};

using UiFrameAllocationTest = test::UiTest;

TEST_F(UiFrameAllocationTest, ASteadyFrameAllocatesNothing) {
    auto backend = std::make_unique<ReadingBackend>();
    ReadingBackend& reading = *backend;
    RenderSystem render(world, std::move(backend));
    GameObject& c = makeCanvas();
    for (int i = 0; i < 40; ++i) {
        Button& b = makeButton("Button " + std::to_string(i), c,
                               {float(i % 8) * 140 - 500, float(i / 8) * 100 - 200});
        GameObject& label = makeRect("Label", b.gameObject(), {0, 0}, {90, 30});
        label.addComponent<Text>()->text = "Label " + std::to_string(i);
    }
    GameObject& bar = makeImage("Slider", c, {0, 300}, {400, 20});
    bar.addComponent<Slider>();
    GameObject& view = makeImage("View", c, {400, 300}, {200, 100});
    GameObject& content = makeRect("Content", view, {0, 0}, {2000, 0}, {0, 0}, {0, 1});
    auto* scroll = view.addComponent<ScrollRect>();
    scroll->content = content.getComponent<RectTransform>();
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->velocity = {-5000, 0};
    world.find("Canvas/Button 0")->getComponent<Image>()->crossFadeAlpha(0, 100, true);
    input.push(input_event::TouchBegin{0, {600, 660}});
    frames(2);

    Text& speed = *world.find("Canvas/Button 1/Label")->getComponent<Text>();
    speed.text = "100";
    frames(1);

    test::AllocationCounter counter;
    for (int i = 0; i < 60; ++i) {
        input.push(input_event::TouchMove{0, {600.0f + float(i), 660}});
        // A speedometer: a new number every frame, redrawn into the texture it has.
        speed.text[2] = char('0' + i % 10);
        frames(1);
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(reading.items, 60u * 80u) << "every button and label was drawn every frame";
    EXPECT_NE(content.getComponent<RectTransform>()->anchoredPosition.x, 0) << "it glided";
}

} // namespace
} // namespace vyr
