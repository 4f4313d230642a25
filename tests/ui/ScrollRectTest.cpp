// Scroll views: a drag moves the content with the finger (clamped to cover the view), a
// release lets it glide on and slow down, the normalised position reads and places it, and
// other components on the view hear the same drag callbacks (the page snapper does).

#include "UiTestSupport.h"

#include "platform/ui/PointerEventData.h"
#include "platform/ui/ScrollRect.h"

namespace vyr {
namespace {

// Logs the drag callbacks it hears beside the scroll view.
class DragLog : public Component,
                public BeginDragHandler,
                public DragHandler,
                public EndDragHandler {
public:
    void onBeginDrag(PointerEventData&) override { calls.push_back("begin"); }
    void onDrag(PointerEventData&) override { calls.push_back("drag"); }
    void onEndDrag(PointerEventData&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

class ScrollRectTest : public test::UiTest {
protected:
    // A 400 × 300 view (x 440 .. 840) over content three views wide, its left edge at the view's.
    ScrollRectTest()
        : canvas(makeCanvas())
        , view(makeImage("Pages", canvas, {0, 0}, {400, 300})) {
        GameObject& c = makeRect("Content", view, {0, 0}, {1200, 0}, {0, 0}, {0, 1});
        c.getComponent<RectTransform>()->pivot = {0, 0.5f};
        content = c.getComponent<RectTransform>();
        scroll = view.addComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }
    float x() const { return content->anchoredPosition.x; }

    GameObject& canvas;
    GameObject& view;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsTheDragAlongTheAllowedAxis) {
    scroll->inertia = false;
    dragMouse({800, 360}, {600, 400});
    EXPECT_FLOAT_EQ(x(), -200);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0) << "vertical scrolling is off";
}

TEST_F(ScrollRectTest, ClampedContentKeepsCoveringTheView) {
    scroll->inertia = false;
    dragMouse({600, 360}, {800, 360});
    EXPECT_FLOAT_EQ(x(), 0) << "no further right than its left edge";
    dragMouse({830, 360}, {450, 360});
    dragMouse({830, 360}, {450, 360});
    dragMouse({830, 360}, {450, 360});
    EXPECT_FLOAT_EQ(x(), -800) << "no further left than its right edge";
}

TEST_F(ScrollRectTest, UnrestrictedContentGoesWhereItIsDragged) {
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    dragMouse({600, 360}, {800, 360});
    EXPECT_FLOAT_EQ(x(), 200);
}

TEST_F(ScrollRectTest, AfterAFlingTheContentGlidesOnAndSlowsDown) {
    dragMouse({800, 360}, {700, 360}, 5); // 20 units a frame
    const float released = x();
    ASSERT_LT(scroll->velocity.x, -100) << "a fling leaves the content moving";
    frames(10);
    const float after10 = x();
    const float speed10 = scroll->velocity.x;
    frames(10);
    EXPECT_LT(after10, released);
    EXPECT_LT(x(), after10);
    EXPECT_GT(scroll->velocity.x, speed10) << "slower (nearer zero) as it glides";
    frames(600);
    EXPECT_EQ(scroll->velocity.x, 0) << "and stops";
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsOnRelease) {
    scroll->inertia = false;
    dragMouse({800, 360}, {700, 360}, 5);
    const float released = x();
    frames(10);
    EXPECT_EQ(x(), released);
}

TEST_F(ScrollRectTest, TheGlideStopsAtTheClampedEdge) {
    content->anchoredPosition.x = -700;
    dragMouse({800, 360}, {700, 360}, 2); // to -800, flung further left
    frames(60);
    EXPECT_FLOAT_EQ(x(), -800);
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(ScrollRectTest, TheNormalisedPositionReadsAndPlacesTheContent) {
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    content->anchoredPosition.x = -400;
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    scroll->setNormalizedPosition({1, 0});
    EXPECT_FLOAT_EQ(x(), -800);
}

TEST_F(ScrollRectTest, OtherComponentsOnTheViewHearTheDragCallbacks) {
    DragLog& log = *view.addComponent<DragLog>();
    dragMouse({800, 360}, {700, 360}, 3);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "drag", "drag", "drag", "end"}));
}

TEST_F(ScrollRectTest, ASmallMovementIsNoDrag) {
    DragLog& log = *view.addComponent<DragLog>();
    dragMouse({800, 360}, {795, 360}, 2);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(x(), 0);
}

TEST_F(ScrollRectTest, ADragOverAButtonInsideTheViewScrollsInsteadOfClicking) {
    scroll->inertia = false;
    RectTransform& button = *makeButton("Page Button", content->gameObject(), {0, 0}, {100, 100})
                                 .getComponent<RectTransform>();
    button.anchorMin = button.anchorMax = {0.25f, 0.5f};
    // The button sits at x 740 on the screen.
    dragMouse({740, 360}, {640, 360});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(x(), -100);
}

} // namespace
} // namespace vyr
