#pragma once
// An on/off widget (sound and music switches, store entries): a click flips isOn and raises
// onValueChanged with the new state; in a group, switching one on switches the others off.

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace vyr {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    static void reflect(TypeBuilder<Toggle>& t);

    bool isOn = false;            // the state
    Ref<Graphic> graphic;         // the check mark: shown while on
    Ref<ToggleGroup> group;       // at most one toggle of the group is on
    UiEvent<bool> onValueChanged; // raised with the new state when it changes

    // Changes the state; the listeners hear it when it changed.
    void setIsOn(bool value) { set(value, true); }
    // The same, telling nobody (a screen restoring what the profile says).
    void setIsOnWithoutNotify(bool value) { set(value, false); }
    // Joins another group (or none), leaving the old one.
    void setGroup(ToggleGroup* newGroup);

    void onPointerClick(PointerEventData& event) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void set(bool value, bool notify);

    ToggleGroup* joined_ = nullptr; // the group it registered with while enabled
};

} // namespace vyr
