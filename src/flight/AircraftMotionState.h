#pragma once
// The aircraft's moving details between steps: the trail recording interval, the directed
// vibration and the noise vibrators.

namespace vyr {

struct AircraftMotionState {};

} // namespace vyr
