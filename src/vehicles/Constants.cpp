/*
 * Reads and writes one profile string; reads fall back to the default until a scheme is stored.
 */
#include "vehicles/Constants.h"

#include "core/GameProfile.h"

namespace vyr {

std::string Constants::GetVehicleControl() {
    return GameProfile::getString(vehicleControlKey, defaultVehicleControl);
}

void Constants::SetVehicleControl(std::string_view scheme) {
    GameProfile::setString(vehicleControlKey, scheme);
}

} // namespace vyr
