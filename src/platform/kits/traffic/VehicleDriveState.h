#pragma once
// What a vehicle controller reports to the HUD's gauges each step: gear, gearbox kind, speed,
// engine revolutions and the power-shift reserve.

namespace vyr {

struct VehicleDriveState {
    int currentGear = 1; // 1.. forward gears; 0 is reverse unless neutral
    bool automaticGear = true;
    bool neutral = false;   // manual gearbox out of gear
    float speed = 0;        // km/h, always at least 0
    float rpm = 0;          // engine revolutions per minute
    float powerShift = 100; // reserve 0..100; 100 fills the HUD's shift bar
};

} // namespace vyr
