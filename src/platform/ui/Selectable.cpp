/*
 * Tracks whether a widget is pressed and picks its tint from that and the interactable state.
 * Pointer events refresh the tint at once instead of leaving it to the next layout pass.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/PanelGroup.h"

namespace vyr {

bool Selectable::isInteractable() const {
    return interactable && combinedPanelGroups(gameObject()).interactable;
}

void Selectable::awake() {
    if (!targetGraphic)
        targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::onPointerDown(PointerEventData&) {
    if (isInteractable())
        pressed_ = true;
    refreshTint(combinedPanelGroups(gameObject()).interactable);
}

// Clears the press even if the widget became non-interactable meanwhile, so it cannot stay stuck.
void Selectable::onPointerUp(PointerEventData&) {
    pressed_ = false;
    refreshTint(combinedPanelGroups(gameObject()).interactable);
}

void Selectable::onDisable() {
    pressed_ = false;
}

void Selectable::refreshTint(bool groupsInteractable) {
    Graphic* g = targetGraphic.get();
    if (!g)
        return;
    // Disabled wins over pressed.
    if (!interactable || !groupsInteractable)
        g->setTint(disabledColor);
    else if (pressed_)
        g->setTint(pressedColor);
    else
        g->setTint(normalColor);
}

} // namespace vyr
