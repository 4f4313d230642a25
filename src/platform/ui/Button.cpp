/*
 * Raises onClick for a pointer click, provided the button is active, enabled and interactable at
 * that moment.
 */
#include "platform/ui/Button.h"

namespace vyr {

void Button::reflect(TypeBuilder<Button>& t) {
    reflectSelectable(t);
    t.field("onClick", &Button::onClick);
}

void Button::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    onClick.invoke();
}

} // namespace vyr
