#pragma once
// An animated pivot set up in the scene: a child object of an aircraft (control surface, gear
// leg, gauge needle) turned every step from controls, gauges or named values. A child named
// "..._pivot_..." gets the same as a record.

#include "flight/PivotParams.h"
#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class GPivot : public Component, public PivotParams {
public:
    static void reflect(TypeBuilder<GPivot>& t);
};

} // namespace vyr
