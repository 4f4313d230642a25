/*
 * Keeps an on/off state in step with its check mark, its group and its listeners. Clicks and
 * setters all end in set, while enabling and disabling join and leave the group through joined_.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace vyr {

void Toggle::reflect(TypeBuilder<Toggle>& t) {
    reflectSelectable(t);
    t.field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("SetIsOn", &Toggle::setIsOn);
}

void Toggle::set(bool value, bool notify) {
    if (value == isOn)
        return;
    // Stored before anyone is told, so a nested call with the same value returns at once.
    isOn = value;
    // The group switches the others off before this toggle's own listeners run.
    if (isOn && joined_)
        joined_->notifyToggleOn(*this);
    if (Graphic* g = graphic.get())
        g->crossFadeAlpha(isOn ? 1.0f : 0.0f, 0, true);
    if (notify)
        onValueChanged.invoke(isOn);
}

void Toggle::setGroup(ToggleGroup* newGroup) {
    if (joined_)
        joined_->unregisterToggle(*this);
    joined_ = nullptr;
    group = newGroup;
    // A disabled toggle only remembers the group; onEnable registers it later.
    if (newGroup && isActiveAndEnabled()) {
        joined_ = newGroup;
        newGroup->registerToggle(*this);
    }
}

void Toggle::onPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable())
        return;
    // The one toggle on in a group that must keep one stays on.
    if (isOn && joined_ && !joined_->allowSwitchOff)
        return;
    setIsOn(!isOn);
}

void Toggle::onEnable() {
    // Registering may switch this toggle off, so the mark is set afterwards.
    if (ToggleGroup* g = group.get()) {
        joined_ = g;
        g->registerToggle(*this);
    }
    if (Graphic* gr = graphic.get())
        gr->crossFadeAlpha(isOn ? 1.0f : 0.0f, 0, true);
}

void Toggle::onDisable() {
    Selectable::onDisable();
    // Leaves the group it actually joined, even if the group field has since been changed.
    if (joined_)
        joined_->unregisterToggle(*this);
    joined_ = nullptr;
}

void Toggle::lateUpdate() {
    // isOn may be written as data (console, scene) without setIsOn: the mark follows it.
    if (Graphic* g = graphic.get(); g && !g->isFading())
        g->crossFadeAlpha(isOn ? 1.0f : 0.0f, 0, true);
}

} // namespace vyr
