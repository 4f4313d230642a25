#pragma once
// The named moments at which the game offers an interstitial, so the ad network can tell a
// pause from a mission failure.

#include <string_view>

namespace vyr {

enum class AdMoment {
    Loading,
    Home,
    Next,
    Replay,
    Pause,
    Fail,
    Complete,
    ExitScreen,
    SettingsScreen,
};

std::string_view adMomentName(AdMoment moment);

} // namespace vyr
