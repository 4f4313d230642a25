#pragma once
// The game's population manager as the despawner and the developer tools see it: the point the
// population gathers around, the live counts a removed member gives back, and the factor on its
// limits that the console and the command line set. The game registers its manager as a world
// service; without one nothing is ever despawned.

#include <cmath>

namespace vyr {

class Transform;

class PopulationCounter {
public:
    // The limits go from none to ten times what the designers set.
    static constexpr float maxFactor = 10;

    virtual ~PopulationCounter() = default;
    // The player the population is kept around; null while there is none.
    virtual Transform* populationCentre() const = 0;
    virtual void decreaseHumans() = 0;
    virtual void decreaseVehicles() = 0;
    // Multiplies the designers' limits by factor (already checked with validFactor); a counter
    // without limits has nothing to scale.
    virtual void setPopulationFactor(float /*factor*/) {}

    static bool validFactor(float factor) {
        return std::isfinite(factor) && factor >= 0 && factor <= maxFactor;
    }
    // The factor asked for last (command line or console), which a manager takes when it wakes:
    // the option is read before the city scene that holds the manager is loaded.
    static inline float requestedFactor = 1;
};

} // namespace vyr
