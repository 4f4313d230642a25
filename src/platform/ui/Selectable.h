#pragma once
// The base of the widgets a player presses: buttons, toggles and sliders. It keeps the
// interactable flag (combined with the panel groups above it) and tints its target graphic
// normal, pressed or disabled.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/math/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace vyr {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // The shared fields, registered by every concrete selectable type.
    template <class C>
    static void reflectSelectable(TypeBuilder<C>& t) {
        t.field("interactable", &Selectable::interactable)
            .field("targetGraphic", &Selectable::targetGraphic)
            .field("normalColor", &Selectable::normalColor)
            .field("pressedColor", &Selectable::pressedColor)
            .field("disabledColor", &Selectable::disabledColor)
            .state("pressed", &Selectable::pressed_)
            .op("SetInteractable", static_cast<void (C::*)(bool)>(&Selectable::setInteractable));
    }

    bool interactable = true;   // false: presses do nothing and it shows disabledColor
    Ref<Graphic> targetGraphic; // what the tints apply to; the graphic on its object if unset
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Its own flag and every panel group above it.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }
    void setInteractable(bool value) { interactable = value; }

    void onPointerDown(PointerEventData& event) override;
    void onPointerUp(PointerEventData& event) override;

    // Applies the state's tint; the UI system calls it every layout pass.
    void refreshTint(bool groupsInteractable);

protected:
    void awake() override;
    void onDisable() override;

private:
    bool pressed_ = false; // a pointer went down on it and has not come up
};

} // namespace vyr
