#pragma once
// Keeps at most one of its toggles on (the store's player entries, the settings' choices):
// switching one on switches the others off; without allowSwitchOff the one that is on cannot be
// switched off by a click.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

namespace vyr {

class Toggle;

class ToggleGroup : public Component {
public:
    static void reflect(TypeBuilder<ToggleGroup>& t);

    bool allowSwitchOff = false; // true: a click may leave no toggle on

    void registerToggle(Toggle& toggle);
    void unregisterToggle(Toggle& toggle);
    // Switches every other registered toggle off (their listeners hear it).
    void notifyToggleOn(Toggle& toggle);
    bool anyTogglesOn() const;
    void setAllTogglesOff();
    // The first toggle that is on, or null.
    Toggle* activeToggle() const;

private:
    std::vector<Ref<Toggle>> toggles_; // registered toggles, in registration order
};

} // namespace vyr
