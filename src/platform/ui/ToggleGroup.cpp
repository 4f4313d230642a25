/*
 * Enforces the single choice through the toggles' own setIsOn, so switched-off toggles update
 * their marks and notify listeners. Toggles register while enabled and report when they turn on.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace vyr {

void ToggleGroup::reflect(TypeBuilder<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .op("SetAllTogglesOff", &ToggleGroup::setAllTogglesOff);
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    // Dead references go first; the loop below dereferences the entries unchecked.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.emplace_back(&toggle);
    // A second toggle that joins while on: the one already on keeps the group's choice.
    if (toggle.isOn)
        for (const Ref<Toggle>& t : toggles_)
            if (t.get() != &toggle && t->isOn) {
                // This can run listeners that change toggles_, so the loop must end right after
                // it.
                toggle.setIsOn(false);
                break;
            }
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::notifyToggleOn(Toggle& toggle) {
    // A copy: listeners of the toggles switched off may change the group.
    const std::vector<Ref<Toggle>> others = toggles_;
    // Switching off never calls back into notifyToggleOn, so this does not recurse.
    for (const Ref<Toggle>& t : others)
        if (t && t.get() != &toggle)
            t->setIsOn(false);
}

bool ToggleGroup::anyTogglesOn() const {
    return activeToggle() != nullptr;
}

Toggle* ToggleGroup::activeToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn)
            return t.get();
    return nullptr;
}

// Bypasses the click rule, so it works even when allowSwitchOff is false.
void ToggleGroup::setAllTogglesOff() {
    const std::vector<Ref<Toggle>> all = toggles_;
    for (const Ref<Toggle>& t : all)
        if (t)
            t->setIsOn(false);
}

} // namespace vyr
