#pragma once
// How this build's local ads service behaves: whether there is one at all, whether rewarded
// videos are ready and how they end, and whether ads show as full-screen overlays (a window) or
// pass instantly (headless runs). Read from assets/ads.json; the command line overrides it.

#include "platform/ads/RewardType.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vyr {

struct AdsSettings {
    bool enabled = true;        // false: no ads service; the game skips every ads step
    bool videoAvailable = true; // whether a rewarded video is ready when asked
    // How a video ends when it plays to the end (or at once, without overlays).
    RewardVideoResults videoOutcome = RewardVideoResults::Completed;
    bool overlays = true;          // full-screen overlays in a window; headless runs pass
    float interstitialSeconds = 3; // real seconds an interstitial overlay stays up
    float videoSeconds = 5;        // real seconds a video overlay plays before it ends
};

// Reads the file over the defaults. False with one line in `error` for a missing or malformed
// file, an unknown key or a wrongly typed value.
bool loadAdsSettings(const std::filesystem::path& file, AdsSettings& out, std::string& error);

// "completed", "skipped" or "failed" (the command line's spelling); false for anything else.
bool parseVideoOutcome(std::string_view text, RewardVideoResults& out);

} // namespace vyr
