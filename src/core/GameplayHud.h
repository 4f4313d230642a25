#pragma once
// What the game manager asks of the gameplay HUD, which registers itself as a world service
// (world.services().set<GameplayHud>(...)): the line under the failure screen's title that
// says how the mission was lost, and the cash counter the money pick-ups refresh.

#include <string_view>

namespace vyr {

class GameplayHud {
public:
    virtual ~GameplayHud() = default;

    // The failure details text, e.g. "Swim with the fishes..." after a fall into the water.
    virtual void setFailureDetails(std::string_view text) = 0;
    // The cash counter shows `value`, the city cash after a pick-up.
    virtual void UpdateCollectedCash(int /*value*/) {}
};

} // namespace vyr
