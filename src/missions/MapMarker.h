#pragma once
// The minimap marker of a mission giver: its enabled flag is whether the marker shows on the
// minimap. The mission giver hides it once the player has walked in.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class MapMarker : public Component {
public:
    static void reflect(TypeBuilder<MapMarker>& t);

    // Shows or hides the marker (the component's enabled flag).
    void setMarkerActive(bool active) { setEnabled(active); }
    bool markerActive() const { return enabled(); }

    // Whether the marker is on the minimap now (enabled on an active object), for the state
    // dump, which does not list enabled flags.
    bool shown = false;

protected:
    void onEnable() override { shown = true; }
    void onDisable() override { shown = false; }
};

} // namespace vyr
