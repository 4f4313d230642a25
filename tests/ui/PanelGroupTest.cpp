// Panel groups: opacity multiplies down the hierarchy, and a group that is not interactable or
// does not receive touches switches off every widget below it, as the HUD's control sets rely on.

#include "UiTestSupport.h"

namespace vyr {
namespace {

class PanelGroupTest : public test::UiTest {
protected:
    PanelGroupTest()
        : canvas(makeCanvas())
        , outer(makeRect("Outer", canvas, {0, 0}, {600, 400}))
        , inner(makeRect("Inner", outer, {0, 0}, {400, 300}))
        , button(makeButton("Fire", inner, {0, 0})) {
        outerGroup = outer.addComponent<PanelGroup>();
        innerGroup = inner.addComponent<PanelGroup>();
    }
    float drawnAlpha() {
        frames(1);
        for (const UiSystem::Node& n : ui->nodes())
            if (n.object == &button.gameObject())
                return n.graphic->drawColor(n.alpha).a;
        ADD_FAILURE() << "the button was not laid out";
        return -1;
    }

    // Keep this order: members are initialised as declared, and each of these is built inside the
    // one before it.
    GameObject& canvas;
    GameObject& outer;
    GameObject& inner;
    Button& button;
    PanelGroup* outerGroup = nullptr;
    PanelGroup* innerGroup = nullptr;
};

TEST_F(PanelGroupTest, OpacitiesMultiplyDownTheHierarchy) {
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    EXPECT_FLOAT_EQ(drawnAlpha(), 0.25f);
    // Asks the hierarchy directly, so the query and the drawn result must agree.
    EXPECT_FLOAT_EQ(combinedPanelGroups(button.gameObject()).alpha, 0.25f);
}

TEST_F(PanelGroupTest, AGroupThatIgnoresItsParentsStartsAfresh) {
    outerGroup->alpha = 0.2f;
    outerGroup->interactable = false;
    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(drawnAlpha(), 1.0f);
    EXPECT_TRUE(button.isInteractable());
}

TEST_F(PanelGroupTest, ANonInteractableGroupAboveMakesTheButtonInert) {
    outerGroup->interactable = false;
    EXPECT_FALSE(button.isInteractable());
    click({640, 360});
    EXPECT_TRUE(clicks.empty());
    // Shown disabled while the group is off.
    EXPECT_EQ(button.targetGraphic->tint().a, button.disabledColor.a);
    outerGroup->interactable = true;
    click({640, 360});
    // Exactly one entry: the click made while the group was off is neither counted nor delivered
    // later.
    EXPECT_EQ(clicks, std::vector<std::string>{"Fire"});
}

TEST_F(PanelGroupTest, AGroupThatDoesNotReceiveTouchesLetsThemReachWhatIsBehind) {
    // As first sibling it lies behind the outer panel, so it gets the touch only if the panels
    // above let it through.
    makeButton("Behind", canvas, {0, 0}).transform().setAsFirstSibling();
    innerGroup->blocksRaycasts = false;
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Behind"});
}

TEST_F(PanelGroupTest, AnInvisibleGroupStillTakesTouchesUntilItStopsReceivingThem) {
    // Opacity alone hides; the touch flag is what lets touches through.
    outerGroup->alpha = 0;
    click({640, 360});
    EXPECT_EQ(clicks, std::vector<std::string>{"Fire"});
    outerGroup->hide();
    click({640, 360});
    // Still the one earlier click, so the hidden group took none.
    EXPECT_EQ(clicks, std::vector<std::string>{"Fire"});
    outerGroup->show();
    click({640, 360});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Fire", "Fire"}));
}

TEST_F(PanelGroupTest, ADisabledGroupCountsForNothing) {
    outerGroup->hide();
    // Disabling leaves the values hide() wrote in place; they must simply stop counting.
    outerGroup->setEnabled(false);
    EXPECT_FLOAT_EQ(drawnAlpha(), 1.0f);
    EXPECT_TRUE(button.isInteractable());
}

} // namespace
} // namespace vyr
