// The names these enumerations carry in the analytics log and in scene files.
#include "platform/ads/AdMoment.h"
#include "platform/ads/RewardType.h"

namespace vyr {

// The switch has no default, which lets a compiler warn when a new enumerator lacks a case. The
// "?" is for a value outside the enumeration, such as one cast from an integer.
std::string_view rewardTypeName(RewardType kind) {
    switch (kind) {
    case RewardType::Cash: return "Cash";
    case RewardType::Gold: return "Gold";
    case RewardType::Coins: return "Coins";
    case RewardType::Grenades: return "Grenades";
    case RewardType::Purchase: return "Purchase";
    }
    return "?";
}

std::string_view rewardVideoResultName(RewardVideoResults outcome) {
    switch (outcome) {
    case RewardVideoResults::Completed: return "Completed";
    case RewardVideoResults::Skipped: return "Skipped";
    case RewardVideoResults::Failed: return "Failed";
    }
    return "?";
}

// These lower-case spellings, "exit screen" for example, differ from the enumerator-style names
// that registerAdsTypes registers, such as "ExitScreen", so the two sets are not interchangeable.
// The returned views refer to string literals and stay valid for the whole run.
std::string_view adMomentName(AdMoment moment) {
    switch (moment) {
    case AdMoment::Loading: return "loading";
    case AdMoment::Home: return "home";
    case AdMoment::Next: return "next";
    case AdMoment::Replay: return "replay";
    case AdMoment::Pause: return "pause";
    case AdMoment::Fail: return "fail";
    case AdMoment::Complete: return "complete";
    case AdMoment::ExitScreen: return "exit screen";
    case AdMoment::SettingsScreen: return "settings screen";
    }
    return "?";
}

} // namespace vyr
