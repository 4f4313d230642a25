#pragma once
// A set of widgets handled as one, the HUD's control sets and the game's screens: its opacity
// multiplies every widget below it, and its interactable and touch flags switch them all off.
// All three combine down the hierarchy with the groups above it. "Show" is 1, interactable and
// receiving touches; "hide" is 0 and neither.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class PanelGroup : public Component {
public:
    static void reflect(TypeBuilder<PanelGroup>& t);

    float alpha = 1.0f;              // opacity 0..1 of everything below
    bool interactable = true;        // false makes every button, toggle and slider below inert
    bool blocksRaycasts = true;      // false: touches pass through its widgets as if absent
    bool ignoreParentGroups = false; // true: the groups above it are not combined in

    void show();
    void hide();
    // Alpha is kept in 0..1.
    void setAlpha(float value);
};

// What the groups above an object (itself included) add up to.
struct PanelGroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
PanelGroupState combinedPanelGroups(const GameObject& object);

} // namespace vyr
