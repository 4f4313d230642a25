#pragma once
// What the ads service has on screen right now, for the renderer to draw: a full-screen
// interstitial or rewarded video that counts down in real time and that any key, click or touch
// dismisses.

#include "platform/ads/AdMoment.h"

namespace vyr {

enum class AdOverlayKind { None, Interstitial, RewardedVideo };

struct AdOverlay {
    AdOverlayKind kind = AdOverlayKind::None; // None: nothing on screen
    bool hasMoment = false;                   // an interstitial shown at a named moment
    AdMoment moment = AdMoment::Loading;      // valid when hasMoment
    float remainingSeconds = 0;               // real seconds until it ends by itself
    float durationSeconds = 0;                // real seconds it was shown for in full
    // Whether the player dismissed the overlay that ended last (kept after it closes).
    bool dismissed = false;
};

} // namespace vyr
