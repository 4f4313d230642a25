// Images: which part a fill shows for each method and origin, and how the GUI pass draws a
// plain rectangle, a straight-cut fill and a turned widget.

#include "UiTestSupport.h"

#include "platform/render/Gui.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiPainter.h"

namespace vyr {
namespace {

// The meaning of origin depends on the method: 0 is left and 1 right for horizontal, 0 bottom and
// 1 top for vertical, 0 bottom and 2 top for the radial fill.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside, outside; // points of the picture, 0..1 from its bottom-left
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

const FillCase fillCases[] = {
    {.name = "HorizontalFromTheLeft",
     .method = Image::FillMethod::Horizontal,
     .origin = 0,
     .clockwise = true,
     .amount = 0.3f,
     .inside = {0.2f, 0.5f},
     .outside = {0.4f, 0.5f}},
    {.name = "HorizontalFromTheRight",
     .method = Image::FillMethod::Horizontal,
     .origin = 1,
     .clockwise = true,
     .amount = 0.3f,
     .inside = {0.8f, 0.5f},
     .outside = {0.6f, 0.5f}},
    {.name = "VerticalFromTheBottom",
     .method = Image::FillMethod::Vertical,
     .origin = 0,
     .clockwise = true,
     .amount = 0.5f,
     .inside = {0.5f, 0.4f},
     .outside = {0.5f, 0.6f}},
    {.name = "VerticalFromTheTop",
     .method = Image::FillMethod::Vertical,
     .origin = 1,
     .clockwise = true,
     .amount = 0.5f,
     .inside = {0.5f, 0.6f},
     .outside = {0.5f, 0.4f}},
    // A quarter turn clockwise from the bottom covers the bottom-left quarter.
    {.name = "RadialClockwiseFromTheBottom",
     .method = Image::FillMethod::Radial360,
     .origin = 0,
     .clockwise = true,
     .amount = 0.25f,
     .inside = {0.25f, 0.25f},
     .outside = {0.75f, 0.25f}},
    {.name = "RadialCounterClockwiseFromTheBottom",
     .method = Image::FillMethod::Radial360,
     .origin = 0,
     .clockwise = false,
     .amount = 0.25f,
     .inside = {0.75f, 0.25f},
     .outside = {0.25f, 0.25f}},
    {.name = "RadialClockwiseFromTheTop",
     .method = Image::FillMethod::Radial360,
     .origin = 2,
     .clockwise = true,
     .amount = 0.25f,
     .inside = {0.75f, 0.75f},
     .outside = {0.25f, 0.75f}},
};

// No scene is needed here: filledAt is asked on a bare Image, after its fill fields are set.
class ImageFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFill, ShowsTheFilledShareOnly) {
    const FillCase& c = GetParam();
    Image image;
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    EXPECT_TRUE(image.filledAt(c.inside.x, c.inside.y));
    EXPECT_FALSE(image.filledAt(c.outside.x, c.outside.y));
    // Only the amount changes, so the point that was just outside must now be covered with the
    // same method, origin and direction.
    image.fillAmount = 1;
    EXPECT_TRUE(image.filledAt(c.outside.x, c.outside.y)) << "full shows everything";
}

INSTANTIATE_TEST_SUITE_P(Image, ImageFill, ::testing::ValuesIn(fillCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ImagePaint : public test::UiTest {
protected:
    // The image belongs to the world in the base fixture, which is built before this reference is
    // bound and outlives it.
    ImagePaint()
        : image(*makeImage("Bar", makeCanvas(), {0, 0}, {200, 20}).getComponent<Image>()) {}
    // Runs the layout and the painting by hand and returns what was recorded. The result refers to
    // the list inside gui, which the next call clears, so read it before painting again.
    const std::vector<Gui::Item>& paint() {
        Rect rect;
        Affine2 toScreen;
        computeUiLayout(image.gameObject(), rect, toScreen);
        gui.clear();
        // The height of 720 is what turns the y-up layout into the GUI's y-down coordinates: a top
        // edge at 370 becomes 720 - 370 = 350.
        UiPainter painter(gui, 720, 0);
        image.paint(painter, rect, toScreen, image.drawColor(1));
        return gui.items();
    }
    Image& image;
    Gui gui;
};

TEST_F(ImagePaint, APlainRectangleIsOneGuiRectFromTheTopLeft) {
    const auto& items = paint();
    ASSERT_EQ(items.size(), 1u);
    // The bar is 200 by 20 around (640, 360), so its left edge is 640 - 100 = 540 and its top
    // edge, counted downwards, is 350.
    EXPECT_EQ(items[0].rect, (Rect{540, 350, 200, 20}));
    EXPECT_EQ(items[0].angleDegrees, 0);
}

TEST_F(ImagePaint, AStraightFillOfAPlainRectangleIsAShorterRect) {
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Horizontal;
    image.fillAmount = 0.25f;
    const auto& items = paint();
    ASSERT_EQ(items.size(), 1u);
    // A quarter of 200 is 50. The left edge stays at 540 because the fill starts from the left.
    EXPECT_EQ(items[0].rect, (Rect{540, 350, 50, 20}));
}

TEST_F(ImagePaint, AnEmptyFillDrawsNothingAndARadialOneDrawsAMask) {
    image.type = Image::Type::Filled;
    // No fill method is set in this test, so the image's default, a radial one, applies. At zero
    // not even an empty item may be recorded.
    image.fillAmount = 0;
    EXPECT_TRUE(paint().empty());
    image.fillAmount = 0.5f;
    const auto& items = paint();
    ASSERT_EQ(items.size(), 1u);
    // A radial shape is not a rectangle, so the single item carries a texture whose alpha cuts it
    // out. At one half the left side is opaque and the right side clear, as a half turn clockwise
    // from the bottom would leave it.
    const Texture& mask = *items[0].texture;
    EXPECT_EQ(mask.getPixel(mask.width() / 4, mask.height() / 2).a, 1.0f) << "left half";
    EXPECT_EQ(mask.getPixel(mask.width() * 3 / 4, mask.height() / 2).a, 0.0f) << "right half";
}

TEST_F(ImagePaint, ATurnedWidgetIsDrawnTurnedAboutItsTopLeftCorner) {
    image.transform().setLocalEulerAngles({0, 0, 90});
    const auto& items = paint();
    ASSERT_EQ(items.size(), 1u);
    // Counter-clockwise on a y-up screen is clockwise negative in the GUI's y-down space.
    EXPECT_NEAR(items[0].angleDegrees, -90, 1e-3f);
    // A quarter turn takes (-100, 10) to (-10, -100). Added to the centre (640, 360) that is (630,
    // 260), and flipping y gives 720 - 260 = 460.
    EXPECT_NEAR(items[0].pivot.x, 630, 1e-3f); // the local top-left (-100, 10) turned
    EXPECT_NEAR(items[0].pivot.y, 460, 1e-3f);
    // The rectangle keeps its unturned width, since the angle and pivot carry the whole rotation.
    EXPECT_NEAR(items[0].rect.width, 200, 1e-3f);
}

} // namespace
} // namespace vyr
