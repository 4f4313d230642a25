#pragma once
// The player's chosen touch control scheme for vehicles, kept in the profile: the scheme chooser
// writes it and the follow camera lays out the helicopter controls from it.

#include <string>
#include <string_view>

namespace vyr {

class Constants {
public:
    // A plain profile key (no game prefix).
    static inline const std::string vehicleControlKey = "VehicleControl";
    // What a fresh profile reads.
    static inline const std::string defaultVehicleControl = "buttons";

    // "buttons", "joystick" or "tilt".
    static std::string GetVehicleControl();
    static void SetVehicleControl(std::string_view scheme);
};

} // namespace vyr
