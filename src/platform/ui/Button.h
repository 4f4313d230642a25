#pragma once
// A pressable widget: a click (press and release over it) raises onClick, whose listeners code
// adds and removes and whose bindings come from scene data. Non-interactable, hidden or covered
// buttons do not click.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace vyr {

class Button : public Selectable, public PointerClickHandler {
public:
    static void reflect(TypeBuilder<Button>& t);

    UiEvent<> onClick; // raised on every click

    void onPointerClick(PointerEventData& event) override;
};

} // namespace vyr
