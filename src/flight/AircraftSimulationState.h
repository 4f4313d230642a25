#pragma once
// The aircraft's life as a simulation: start-up drop steps, pause switches, kinetics, gauges
// and the crash monitor.

namespace vyr {

struct AircraftSimulationState {};

} // namespace vyr
