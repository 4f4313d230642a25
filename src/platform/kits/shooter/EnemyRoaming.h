#pragma once
// Implemented by the game's roaming component on an armed enemy. While the enemy has nobody to
// fight, the roaming component walks it (on its navigation agent); when the enemy engages, the
// kit turns the agent off and moves the enemy itself, and hands it back when the fight ends.

namespace vyr {

class EnemyRoaming {
public:
    virtual ~EnemyRoaming() = default;
    // Called when the enemy stops (false) or resumes (true) leaving its walk to the roamer.
    virtual void roamingActive(bool /*active*/) {}
};

} // namespace vyr
