#pragma once
// The state dump's list of widgets: for every button, toggle, slider, scroll view, image and
// text on a canvas, whether it is shown (active, enabled and of an opacity above 0 after the
// panel groups above it), whether it is interactable, and its text where it has one.

#include <nlohmann/json_fwd.hpp>

namespace vyr {

class World;

void dumpWidgets(World& world, nlohmann::json& out);

} // namespace vyr
