#pragma once
// What the game manager asks of the city's loot-box screen: its open-box button raises
// `OpenBoxButton()`, to which the manager answers with the watch-video panel (a rewarded video
// is ready) or the no-video panel. The loot-box screen component implements it; the manager
// finds it with world().findObjectOfType<LootBoxVideoScreen>().

#include "platform/engine/Event.h"

#include <functional>

namespace vyr {

class LootBoxVideoScreen {
public:
    virtual ~LootBoxVideoScreen() = default;

    // Raised by the screen's open-box button; the game manager listens while it is enabled.
    static Event<>& OpenBoxButton() {
        static Event<> event;
        return event;
    }

    // With `val` shows the watch-video panel whose button calls `video`; then the screen opens.
    virtual void InitWatchVideoPanel(bool val, std::function<void()> video) = 0;
    // With `val` shows the no-video panel; then the screen opens.
    virtual void InitNoVideoPanel(bool val) = 0;
};

} // namespace vyr
