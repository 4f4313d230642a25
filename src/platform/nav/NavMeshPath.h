#pragma once
// A path over the navigation mesh as a list of corners, for game code that plans a walk without
// an agent (an escort's route, a check that a spawn point can reach the player).

#include "platform/engine/math/Vector3.h"

#include <vector>

namespace vyr {

enum class NavMeshPathStatus {
    Complete, // ends at the target
    Partial,  // ends at the reachable point nearest the target
    Invalid,  // no path: an end off the mesh, or no mesh
};

struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    std::vector<Vector3> corners; // metres; the start first, the end last

    void clear() {
        status = NavMeshPathStatus::Invalid;
        corners.clear();
    }
};

} // namespace vyr
