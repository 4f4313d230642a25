/*
 * Returns the steering slider to 0, its centre, and does nothing if none is set.
 */
#include "vehicles/steerReset.h"

#include "platform/ui/Slider.h"

namespace vyr {

void steerReset::reflect(TypeBuilder<steerReset>& t) {
    t.field("Slider", &steerReset::Slider).op("resetSteer", &steerReset::resetSteer);
}

void steerReset::resetSteer() {
    // The member named Slider hides the class, hence the qualified type.
    if (vyr::Slider* slider = Slider.get())
        slider->setValue(0);
}

} // namespace vyr
