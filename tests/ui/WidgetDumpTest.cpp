// The state dump's widget list: shown, interactable and text, with the panel groups above.

#include "UiTestSupport.h"

#include "platform/ui/Text.h"
#include "platform/ui/WidgetDump.h"

#include <nlohmann/json.hpp>

namespace vyr {
namespace {

using nlohmann::json;
using WidgetDumpTest = test::UiTest;

TEST_F(WidgetDumpTest, ListsEveryWidgetOnACanvasWithWhatAPlayerSees) {
    GameObject& c = makeCanvas();
    GameObject& hud = makeRect("HUD", c, {0, 0}, {800, 600});
    PanelGroup& group = *hud.addComponent<PanelGroup>();
    Button& fire = makeButton("Fire", hud, {0, 0});
    GameObject& label = makeRect("Label", fire.gameObject(), {0, 0}, {100, 40});
    label.addComponent<Text>()->text = "FIRE";
    makeButton("Map", c, {300, 0}).interactable = false;
    makeImage("Gone", c, {0, 0}, {10, 10}).setActive(false);
    makeImage("Clear", c, {0, 0}, {10, 10}).getComponent<Image>()->color.a = 0;
    // An image with no canvas above it, which must not appear in the list at all.
    world.createObject("Not UI").addComponent<Image>();
    // Half transparent still counts as shown; only the image with zero alpha is reported as
    // hidden.
    group.alpha = 0.5f;

    json out;
    dumpWidgets(world, out);
    // Parents come before their children and siblings follow creation order. HUD has no entry of
    // its own, as it holds only a rect and a panel group.
    EXPECT_EQ(out, json::parse(R"([
        {"path": "Canvas/HUD/Fire", "shown": true, "interactable": true},
        {"path": "Canvas/HUD/Fire/Label", "shown": true, "interactable": true, "text": "FIRE"},
        {"path": "Canvas/Map", "shown": true, "interactable": false},
        {"path": "Canvas/Gone", "shown": false, "interactable": true},
        {"path": "Canvas/Clear", "shown": false, "interactable": true}
    ])"));

    // Hiding the group turns off both flags for the button beneath it, though the button itself is
    // unchanged.
    group.hide();
    // The same json is passed again: the dump must replace the old list, or out[0] would still be
    // the earlier entry.
    dumpWidgets(world, out);
    EXPECT_EQ(out[0], json::parse(R"({"path": "Canvas/HUD/Fire", "shown": false,
                                      "interactable": false})"));
}

} // namespace
} // namespace vyr
