#pragma once
// The parts an aircraft found among its children when it started: lists of part components and
// of records built from object names, the centre of mass and the body bounds.

namespace vyr {

struct AircraftPartLists {};

} // namespace vyr
