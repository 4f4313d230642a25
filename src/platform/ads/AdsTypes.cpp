/*
 * Registers the text names of the reward, video result and ad moment enumerations through
 * registerEnum. The names are spelled exactly like the enumerators.
 */
#include "platform/ads/AdsTypes.h"

#include "platform/ads/AdMoment.h"
#include "platform/ads/RewardType.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

// The registry parameter is unnamed because registerEnum does not take one and no component types
// are added here.
void registerAdsTypes(TypeRegistry&) {
    registerEnum<RewardType>({{"Cash", RewardType::Cash},
                              {"Gold", RewardType::Gold},
                              {"Coins", RewardType::Coins},
                              {"Grenades", RewardType::Grenades},
                              {"Purchase", RewardType::Purchase}});
    registerEnum<RewardVideoResults>({{"Completed", RewardVideoResults::Completed},
                                      {"Skipped", RewardVideoResults::Skipped},
                                      {"Failed", RewardVideoResults::Failed}});
    // Keep this list in step with AdMoment: a new moment needs an entry here as well as a case in
    // adMomentName, whose spellings are different, "settings screen" against "SettingsScreen".
    registerEnum<AdMoment>({{"Loading", AdMoment::Loading},
                            {"Home", AdMoment::Home},
                            {"Next", AdMoment::Next},
                            {"Replay", AdMoment::Replay},
                            {"Pause", AdMoment::Pause},
                            {"Fail", AdMoment::Fail},
                            {"Complete", AdMoment::Complete},
                            {"ExitScreen", AdMoment::ExitScreen},
                            {"SettingsScreen", AdMoment::SettingsScreen}});
}

} // namespace vyr
