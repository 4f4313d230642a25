// Sliders: a press or drag puts the value under the pointer (rounded with whole numbers, in
// the slider's direction), listeners hear changes only, and the fill and handle follow.

#include "UiTestSupport.h"

#include "platform/ui/Slider.h"

namespace vyr {
namespace {

// Puts a Slider on a bar and drives it with the mouse, the setters and direct writes to its
// fields. A pointer's share of the bar, clamped to its ends, is mapped onto the range from minimum
// to maximum. The listener added in the constructor records each reported value in heard, which
// lets tests tell a notified change from a silent one. SliderDrag runs the rows of dragCases; the
// other tests cover notification, clamping, the fill and handle, and the inert state.
class SliderTest : public test::UiTest {
protected:
    // A 400 × 20 bar centred on the screen: x 440 .. 840.
    SliderTest()
        : canvas(makeCanvas())
        , bar(makeImage("Sensitivity", canvas, {0, 0}, {400, 20})) {
        slider = bar.addComponent<Slider>();
        slider->onValueChanged.addListener([this](float v) { heard.push_back(v); });
    }
    GameObject& canvas;
    GameObject& bar;
    Slider* slider = nullptr;
    std::vector<float> heard;
};

struct DragCase {
    const char* name;
    float minValue, maxValue;
    bool wholeNumbers;
    Slider::Direction direction;
    float fromX, toX; // screen pixels along the bar
    float value;
};

void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}

// The offset range traced: (470 - 440) / 400 = 0.075 of the bar, so -5 + 0.075 × 10 = -4.25, which
// rounds to -4. The pointer at 1200 is well past the bar's end at 840, and the drag must go on
// there for the value to reach 100. From right to left, 0.25 of the bar reads as 0.75.
const DragCase dragCases[] = {
    {.name = "ADragToAQuarterReadsAQuarter",
     .minValue = 0,
     .maxValue = 1,
     .wholeNumbers = false,
     .direction = Slider::Direction::LeftToRight,
     .fromX = 640,
     .toX = 540,
     .value = 0.25f},
    {.name = "WholeNumbersRoundToTheNearest",
     .minValue = 0,
     .maxValue = 10,
     .wholeNumbers = true,
     .direction = Slider::Direction::LeftToRight,
     .fromX = 640,
     .toX = 714,
     .value = 7}, // 0.685 of the bar
    {.name = "WholeNumbersOfAnOffsetRange",
     .minValue = -5,
     .maxValue = 5,
     .wholeNumbers = true,
     .direction = Slider::Direction::LeftToRight,
     .fromX = 640,
     .toX = 470,
     .value = -4},
    {.name = "PastTheEndClampsToTheMaximum",
     .minValue = 0,
     .maxValue = 100,
     .wholeNumbers = true,
     .direction = Slider::Direction::LeftToRight,
     .fromX = 640,
     .toX = 1200,
     .value = 100},
    {.name = "RightToLeftReadsFromTheRight",
     .minValue = 0,
     .maxValue = 1,
     .wholeNumbers = false,
     .direction = Slider::Direction::RightToLeft,
     .fromX = 640,
     .toX = 540,
     .value = 0.75f},
};

class SliderDrag : public SliderTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDrag, MapsThePointerToTheValue) {
    const DragCase& c = GetParam();
    // Plain fields written before the drag; the value is worked out from them when the pointer
    // arrives.
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    slider->direction = c.direction;
    dragMouse({c.fromX, 360}, {c.toX, 360});
    EXPECT_NEAR(slider->value, c.value, 1e-4f);
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(heard.empty());
    // The last value alone is checked, because the steps on the way may report others.
    EXPECT_NEAR(heard.back(), c.value, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Slider, SliderDrag, ::testing::ValuesIn(dragCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, ListenersHearOnlyChanges) {
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    // 640 → 2, then small moves that stay on 2, then 3.
    dragMouse({640, 360}, {650, 360}, 3);
    // (745 - 440) / 400 × 4 = 3.05, which rounds to 3. The drag before it ended at 2.1, still 2,
    // so its moves add nothing to heard.
    mouseDown({745, 360});
    mouseUp({745, 360});
    EXPECT_EQ(heard, (std::vector<float>{2, 3}));
}

TEST_F(SliderTest, ANewMaximumClampsTheValue) {
    slider->maxValue = 100;
    slider->setValue(80);
    // Lowering the maximum through the setter moves the value and tells the listeners, hence the
    // second entry.
    slider->setMaxValue(50);
    EXPECT_EQ(slider->value, 50);
    EXPECT_EQ(heard, (std::vector<float>{80, 50}));
}

TEST_F(SliderTest, AValueWrittenAsDataIsClampedAndShown) {
    GameObject& fill = makeRect("Fill", bar, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    GameObject& handle = makeRect("Handle", bar, {0, 0}, {20, 0}, {0, 0}, {0, 1});
    slider->fillRect = fill.getComponent<RectTransform>();
    slider->handleRect = handle.getComponent<RectTransform>();
    slider->value = 7; // the console's "set": no setter, no clamping yet
    frames(1);
    EXPECT_EQ(slider->value, 1);
    slider->value = 0.25f;
    frames(1);
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle.getComponent<RectTransform>()->anchorMin.x, 0.25f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    dragMouse({640, 360}, {800, 360});
    // Were the press taken, the value would be at least 0.5, as it starts at the bar's middle.
    EXPECT_EQ(slider->value, 0);
}

} // namespace
} // namespace vyr
