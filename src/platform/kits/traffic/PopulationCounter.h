#pragma once
// The game's population manager as the despawner sees it: the point the population gathers
// around and the live counts a removed member gives back. The game registers its manager as a
// world service; without one nothing is ever despawned.

namespace vyr {

class Transform;

class PopulationCounter {
public:
    virtual ~PopulationCounter() = default;
    // The player the population is kept around; null while there is none.
    virtual Transform* populationCentre() const = 0;
    virtual void decreaseHumans() = 0;
    virtual void decreaseVehicles() = 0;
};

} // namespace vyr
