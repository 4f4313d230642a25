#pragma once
// What a rewarded video pays out and how it ended, as the game's reward buttons name them.

#include <string_view>

namespace vyr {

enum class RewardType { Cash = 0, Gold = 1, Coins = 2, Grenades = 3, Purchase = 4 };

enum class RewardVideoResults { Completed = 0, Skipped = 1, Failed = 2 };

std::string_view rewardTypeName(RewardType kind);
std::string_view rewardVideoResultName(RewardVideoResults outcome);

} // namespace vyr
