// Buttons: listeners that code rebinds, bindings written in scene data that call operations by
// name, the pressed and disabled tints, and clicks that a hidden or inert button never takes.

#include "UiTestSupport.h"

namespace vyr {
namespace {

// A scene component the bindings call.
class BindingProbe : public Component {
public:
    // The strings given here are what a binding's "operation" has to match. "Fly" is not among
    // them, which is what the failing case below relies on. The four methods cover no argument, an
    // integer, text and a boolean.
    static void reflect(TypeBuilder<BindingProbe>& t) {
        t.op("Ping", &BindingProbe::ping)
            .op("SetLevel", &BindingProbe::setLevel)
            .op("SetLabel", &BindingProbe::setLabel)
            .op("SetOn", &BindingProbe::setOn);
    }
    // Every operation appends its name, and its argument if it has one, to the same log. One
    // comparison of calls therefore checks which operations ran, with what values and in what
    // order.
    void ping() { calls.push_back("Ping"); }
    void setLevel(int level) { calls.push_back("SetLevel " + std::to_string(level)); }
    void setLabel(std::string label) { calls.push_back("SetLabel " + label); }
    // The words are spelled out because std::to_string(true) would give "1".
    void setOn(bool on) { calls.push_back(on ? "SetOn true" : "SetOn false"); }
    std::vector<std::string> calls;
};

class ButtonTest : public test::UiTest {
protected:
    // The fixture is constructed anew for each test but the registry is global, so only the first
    // construction registers the type. It has to be there before a scene that names "BindingProbe"
    // is loaded.
    ButtonTest() {
        if (!TypeRegistry::global().find("BindingProbe"))
            TypeRegistry::global().add<BindingProbe>("BindingProbe");
    }
    // A canvas with a probe and a button whose onClick bindings are `bindings` (JSON).
    std::string loadButton(const std::string& bindings) {
        // The bindings text is spliced in raw after "onClick":, so it must be one complete JSON
        // value. The result is the error text from loading, empty on success. The button is 200 by
        // 80 and takes a click at (640, 360).
        return loadObjects(R"({"name": "Test", "objects": [
            {"name": "Probe", "components": [{"type": "BindingProbe"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
              {"name": "Button", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 80]},
                {"type": "Image"},
                {"type": "Button", "onClick": )" +
                           bindings + R"(}]}]}]})");
    }
    // Both lookups are dereferenced unchecked, so call this only once a scene with the probe has
    // loaded. The tests assert the load result first for that reason.
    BindingProbe& probe() { return *world.find("Probe")->getComponent<BindingProbe>(); }
};

TEST_F(ButtonTest, RemovingAllListenersThenAddingOneRebindsTheButton) {
    GameObject& c = makeCanvas();
    Button& b = makeButton("Accept", c, {0, 0});
    std::vector<std::string> calls;
    b.onClick.addListener([&] { calls.push_back("old"); });
    // This also drops the listener makeButton attached to record names in clicks, which is why
    // clicks stays empty after the press.
    b.onClick.removeAllListeners();
    b.onClick.addListener([&] { calls.push_back("new"); });
    click({640, 360});
    EXPECT_EQ(calls, std::vector<std::string>{"new"});
    EXPECT_TRUE(clicks.empty()) << "the fixture's own listener went with the others";
}

TEST_F(ButtonTest, AListenerRemovedWhileTheClickRunsStillHearsThatClickOnly) {
    GameObject& c = makeCanvas();
    Button& b = makeButton("Once", c, {0, 0});
    int first = 0, second = 0;
    // The id is declared before the lambda so that it can be captured by reference. The lambda
    // reads it only at click time, after addListener has returned and the real id has been stored.
    // A copy would still hold 0.
    UiEvent<>::ListenerId id = 0;
    id = b.onClick.addListener([&] {
        ++first;
        // The listener removes itself while the event is still calling its listeners. The one
        // added after it must not be skipped: the first click runs both, the second runs only the
        // other, giving 1 and 2.
        b.onClick.removeListener(id);
    });
    b.onClick.addListener([&] { ++second; });
    click({640, 360});
    click({640, 360});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// The bindings are the JSON array put into the scene, and calls is the exact log the probe should
// hold after one click.
struct BindingCase {
    const char* name;
    const char* bindings;
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BindingCase. Failures then show the case name instead of raw bytes.
void PrintTo(const BindingCase& c, std::ostream* os) {
    *os << c.name;
}

const BindingCase bindingCases[] = {
    {.name = "AnOperationWithoutArgument",
     .bindings = R"([{"target": "Probe", "component": "BindingProbe", "operation": "Ping"}])",
     .calls = {"Ping"}},
    {.name = "AnIntegerArgument",
     .bindings = R"([{"target": "Probe", "component": "BindingProbe", "operation": "SetLevel",
                      "argument": 3}])",
     .calls = {"SetLevel 3"}},
    {.name = "ATextArgument",
     .bindings = R"([{"target": "Probe", "component": "BindingProbe", "operation": "SetLabel",
                      "argument": "Heli"}])",
     .calls = {"SetLabel Heli"}},
    {.name = "SeveralInOrder",
     .bindings = R"([{"target": "Probe", "component": "BindingProbe", "operation": "SetOn",
                      "argument": true},
                     {"target": "Probe", "component": "BindingProbe", "operation": "Ping"}])",
     .calls = {"SetOn true", "Ping"}},
    {.name = "AFailingOneDoesNotStopTheNext",
     .bindings = R"([{"target": "Probe", "component": "BindingProbe", "operation": "Fly"},
                     {"target": "Probe", "component": "BindingProbe", "operation": "Ping"}])",
     .calls = {"Ping"}},
};

// The parameter comes through WithParamInterface because ButtonTest already brings the test base
// class. TestWithParam would add a second one.
class ButtonBinding : public ButtonTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(ButtonBinding, ClickCallsTheBoundOperations) {
    // An assertion that ends the test is needed here, since probe() would dereference a missing
    // object if the scene had not loaded.
    ASSERT_EQ(loadButton(GetParam().bindings), "");
    click({640, 360});
    EXPECT_EQ(probe().calls, GetParam().calls);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Button, ButtonBinding, ::testing::ValuesIn(bindingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, ABrokenBindingWarnsOnceHoweverOftenItIsClicked) {
    test::LogCapture warnings;
    ASSERT_EQ(loadButton(R"([{"target": "Probe", "component": "Missing", "operation": "X"}])"), "");
    click({640, 360});
    click({640, 360});
    EXPECT_EQ(warnings.count("has no Missing", log::Level::Warning), 1);
}

// Four mistakes make the load return an error: a target that is not in the scene, a binding
// without a component, an array as argument, and a single object where the list belongs.
TEST_F(ButtonTest, BindingsAreCheckedWhenTheSceneIsRead) {
    EXPECT_NE(loadButton(R"([{"target": "Nowhere", "component": "X", "operation": "Y"}])"), "");
    EXPECT_NE(loadButton(R"([{"target": "Probe", "operation": "Ping"}])"), "");
    EXPECT_NE(loadButton(R"([{"target": "Probe", "component": "BindingProbe",
                              "operation": "Ping", "argument": [1]}])"),
              "");
    EXPECT_NE(loadButton(R"({"component": "BindingProbe"})"), "");
}

TEST_F(ButtonTest, CodeListenersDoNotTouchTheScenesBindings) {
    ASSERT_EQ(loadButton(R"([{"target": "Probe", "component": "BindingProbe",
                              "operation": "Ping"}])"),
              "");
    Button& b = *world.find("Canvas/Button")->getComponent<Button>();
    // Only listeners added by code are cleared. The binding from the scene is kept apart from them
    // and still logs "Ping" on the next click.
    b.onClick.removeAllListeners();
    click({640, 360});
    EXPECT_EQ(probe().calls, std::vector<std::string>{"Ping"});
}

TEST_F(ButtonTest, AnEventTriggerCallsItsPressAndReleaseBindings) {
    ASSERT_EQ(loadObjects(R"({"name": "Test", "objects": [
        {"name": "Probe", "components": [{"type": "BindingProbe"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Climb", "components": [
            {"type": "RectTransform", "sizeDelta": [100, 100]},
            {"type": "Image"},
            {"type": "EventTrigger",
             "pointerDown": [{"target": "Probe", "component": "BindingProbe",
                              "operation": "SetOn", "argument": true}],
             "pointerUp": [{"target": "Probe", "component": "BindingProbe",
                            "operation": "SetOn", "argument": false}]}]}]}]})"),
              "");
    mouseDown({640, 360});
    // Holding for several frames must not repeat the press binding, so the log still has one
    // entry.
    frames(3);
    EXPECT_EQ(probe().calls, std::vector<std::string>{"SetOn true"}) << "held";
    // The widget spans 590 to 690 by 310 to 410, so (900, 600) is well outside. The release still
    // goes to the widget that took the press.
    mouseUp({900, 600});
    EXPECT_EQ(probe().calls, (std::vector<std::string>{"SetOn true", "SetOn false"}))
        << "released even off the button";
}

TEST_F(ButtonTest, TintsShowPressedAndDisabled) {
    GameObject& c = makeCanvas();
    Button& b = makeButton("Shoot", c, {0, 0});
    b.pressedColor = Color::red();
    b.disabledColor = Color::blue();
    Graphic& g = *b.targetGraphic;
    mouseDown({640, 360});
    frames(1);
    EXPECT_EQ(g.tint().g, 0.0f) << "pressed";
    mouseUp({640, 360});
    EXPECT_EQ(g.tint().g, 1.0f) << "normal again";
    b.interactable = false;
    frames(1);
    EXPECT_EQ(g.tint().b, 1.0f);
    EXPECT_EQ(g.tint().r, 0.0f) << "disabled";
}

TEST_F(ButtonTest, ANonInteractableButtonDoesNotClick) {
    GameObject& c = makeCanvas();
    makeButton("Buy", c, {0, 0}).interactable = false;
    click({640, 360});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, AClickOnAHiddenButtonDoesNothing) {
    GameObject& c = makeCanvas();
    GameObject& panel = makeRect("Panel", c, {0, 0}, {400, 400});
    panel.addComponent<PanelGroup>()->hide();
    makeButton("Hidden", panel, {0, 0});
    click({640, 360});
    // The group is shown again before the panel is deactivated, so the second click is stopped by
    // the inactive panel alone. Otherwise the hidden group would block it and the second case
    // would test nothing new.
    panel.getComponent<PanelGroup>()->show();
    panel.setActive(false);
    click({640, 360});
    EXPECT_TRUE(clicks.empty());
}

} // namespace
} // namespace vyr
