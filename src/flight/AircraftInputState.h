#pragma once
// The aircraft's control channels and where each takes its input from: keys, named axes,
// on-screen buttons or other code, with filters, trims and sensitivity.

namespace vyr {

struct AircraftInputState {};

} // namespace vyr
