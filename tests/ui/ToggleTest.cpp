// Toggles and toggle groups: a click flips the state and tells the listeners; in a group at most
// one is on, and without allowSwitchOff the one that is on stays on.

#include "UiTestSupport.h"

#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace vyr {
namespace {

class ToggleTest : public test::UiTest {
protected:
    ToggleTest()
        : canvas(makeCanvas())
        , groupObject(makeRect("Players", canvas, {0, 0}, {900, 200})) {
        group = groupObject.addComponent<ToggleGroup>();
    }
    // A toggle at x (canvas units from the centre) that logs its changes.
    Toggle& makeToggle(const std::string& name, float x, bool on = false) {
        // The group object is centred on the canvas and one unit is one pixel, so x = -300 on the
        // 1280 × 720 screen is clicked at 640 - 300 = 340.
        GameObject& o = makeImage(name, groupObject, {x, 0}, {100, 100});
        auto* t = o.addComponent<Toggle>();
        // Set before the listener is added, so a toggle that starts on leaves no entry in changes.
        t->isOn = on;
        t->onValueChanged.addListener(
            [this, name](bool v) { changes.push_back(name + (v ? " on" : " off")); });
        return *t;
    }

    // Must stay declared above groupObject: members initialise in declaration order, and
    // groupObject is built under this canvas.
    GameObject& canvas;
    GameObject& groupObject;
    ToggleGroup* group = nullptr;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, AClickFlipsALoneToggle) {
    Toggle& t = makeToggle("Music", 0);
    click({640, 360});
    click({640, 360});
    EXPECT_FALSE(t.isOn);
    EXPECT_EQ(changes, (std::vector<std::string>{"Music on", "Music off"}));
}

TEST_F(ToggleTest, SwitchingOneOnInAGroupSwitchesTheOthersOff) {
    Toggle& a = makeToggle("A", -300);
    Toggle& b = makeToggle("B", 0);
    a.setGroup(group);
    b.setGroup(group);
    click({340, 360});
    click({640, 360});
    EXPECT_FALSE(a.isOn);
    EXPECT_TRUE(b.isOn);
    EXPECT_EQ(group->activeToggle(), &b);
    // The order matters too: the group switches A off, and A's listeners hear of it, before B
    // reports its own change.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off", "B on"}));
}

TEST_F(ToggleTest, TheOneOnStaysOnUnlessTheGroupAllowsSwitchingOff) {
    Toggle& a = makeToggle("A", 0);
    a.setGroup(group);
    click({640, 360});
    // This click lands on the toggle that is already on and is refused; the same click after
    // allowSwitchOff is set goes through.
    click({640, 360});
    EXPECT_TRUE(a.isOn);
    group->allowSwitchOff = true;
    click({640, 360});
    EXPECT_FALSE(a.isOn);
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(ToggleTest, ASecondToggleJoiningOnIsSwitchedOff) {
    // Both are on before they join. A finds the group empty and keeps its state; B then finds A on
    // and gives way.
    Toggle& a = makeToggle("A", -300, true);
    Toggle& b = makeToggle("B", 0, true);
    a.setGroup(group);
    b.setGroup(group);
    EXPECT_TRUE(a.isOn);
    EXPECT_FALSE(b.isOn);
}

TEST_F(ToggleTest, SettingTheStateInCodeKeepsTheGroupExclusive) {
    Toggle& a = makeToggle("A", -300);
    Toggle& b = makeToggle("B", 0);
    Toggle& c = makeToggle("C", 300);
    for (Toggle* t : {&a, &b, &c})
        t->setGroup(group);
    a.setIsOn(true);
    c.setIsOnWithoutNotify(true);
    EXPECT_FALSE(a.isOn);
    EXPECT_FALSE(b.isOn);
    EXPECT_TRUE(c.isOn);
    // The quiet change told nobody; the group's switch-off of A did.
    EXPECT_EQ(changes, (std::vector<std::string>{"A on", "A off"}));
}

TEST_F(ToggleTest, ADisabledToggleLeavesItsGroup) {
    Toggle& a = makeToggle("A", -300, true);
    Toggle& b = makeToggle("B", 0);
    a.setGroup(group);
    b.setGroup(group);
    // Deactivated before B comes on, so the group no longer reaches A and its state stays as it
    // was.
    a.gameObject().setActive(false);
    b.setIsOn(true);
    EXPECT_TRUE(a.isOn) << "an inactive toggle is not in the group";
}

TEST_F(ToggleTest, TheCheckMarkShowsTheState) {
    Toggle& t = makeToggle("Sound", 0);
    GameObject& mark = makeImage("Check", t.gameObject(), {0, 0}, {50, 50});
    mark.getComponent<Image>()->raycastTarget = false;
    t.graphic = mark.getComponent<Image>();
    frames(1);
    EXPECT_EQ(t.graphic->fadeAlpha(), 0.0f);
    click({640, 360});
    EXPECT_EQ(t.graphic->fadeAlpha(), 1.0f);
}

} // namespace
} // namespace vyr
