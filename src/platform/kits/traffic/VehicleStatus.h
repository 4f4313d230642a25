#pragma once
// Who is at the wheel of a vehicle. The traffic driver on the vehicle's root holds it; the
// boarding sequences write it, the spawner, the police and the controllers read it.

#include <cstdint>

namespace vyr {

enum class VehicleStatus : int32_t {
    EmptyOff = 0,  // parked, engine off: the controls stay as they were
    EmptyOn = 1,   // nobody at the wheel, engine on (the player has just left)
    AI = 2,        // driven by traffic
    Player = 3,    // the player sits in it
    PoliceCar = 4, // a police vehicle, driven like traffic
};

} // namespace vyr
