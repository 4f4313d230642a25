#pragma once
// What the aircraft keeps for its surfaces and drives between physics steps: global
// aerodynamic settings and the propeller wash the drives hand to the surfaces.

namespace vyr {

struct AircraftAeroState {};

} // namespace vyr
