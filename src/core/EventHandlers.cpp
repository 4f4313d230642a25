#include "core/EventHandlers.h"

#include "core/GameProfile.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyr {
namespace {

const std::string totalCashKey = "TotalCash";
const std::string selectedPlayerKey = "SelectedPlayer";
const std::string gameTimeKey = "GameTime";
const std::string civilianKillsKey = "Kills_Civilians";
const std::string gangsterKillsKey = "Kills_Gangster";

// A wallet nobody has touched yet starts with this much.
constexpr int startingWallet = 600;

// The stored count, created as 0 the first time it is asked for.
int countOrCreate(const std::string& key) {
    // Creating the key makes a count that was merely read exist in the profile from then on. A
    // stored count, 0 included, is left as it is.
    if (!GameProfile::hasKey(key))
        GameProfile::setInt(key, 0);
    return GameProfile::getInt(key);
}

} // namespace

void EventHandlers::reflect(TypeBuilder<EventHandlers>& t) {
    t.op("updateCash", &EventHandlers::updateCashOp)
        .op("updatePlayer", &EventHandlers::updatePlayerOp)
        .op("UpdateGameTime", &EventHandlers::updateGameTimeOp)
        .op("UpdateCivilianKills", &EventHandlers::updateCivilianKillsOp)
        .op("UpdateGangsterKills", &EventHandlers::updateGangsterKillsOp);
}

Event<int>& EventHandlers::OnCashUpdated() {
    // A function-local static is built on the first call, so code may subscribe at any point of
    // start-up, and all callers share the one event.
    static Event<int> event;
    return event;
}

Event<const std::string&>& EventHandlers::OnPlayerChanged() {
    static Event<const std::string&> event;
    return event;
}

Event<float>& EventHandlers::OnGameTimeUpdated() {
    static Event<float> event;
    return event;
}

Event<int>& EventHandlers::OnKillsUpdatedCivilians() {
    static Event<int> event;
    return event;
}

Event<int>& EventHandlers::OnKillsUpdatedGangster() {
    static Event<int> event;
    return event;
}

void EventHandlers::updateCash(int Value) {
    // One write of the clamped sum: a wallet left negative between two writes could outlive a
    // crash.
    const int sum = GameProfile::saturatingAdd(getTotalCash(), Value);
    // With 600 stored, a Value of -700 sums to -100 and is stored as 0; subscribers then get 0. On
    // a fresh profile getTotalCash has already created the 600, so a Value of 50 gives 650.
    GameProfile::setInt(totalCashKey, sum < 0 ? 0 : sum);
    if (OnCashUpdated().hasSubscribers())
        OnCashUpdated().invoke(getTotalCash());
}

int EventHandlers::getTotalCash() {
    // Presence of the key decides, not its value: a wallet spent down to 0 stays at 0 instead of
    // being refilled.
    if (!GameProfile::hasKey(totalCashKey))
        GameProfile::setInt(totalCashKey, startingWallet);
    return GameProfile::getInt(totalCashKey);
}

void EventHandlers::updatePlayer(std::string_view playerName) {
    GameProfile::setString(selectedPlayerKey, playerName);
    if (OnPlayerChanged().hasSubscribers())
        OnPlayerChanged().invoke(getPlayerSelected());
}

std::string EventHandlers::getPlayerSelected() {
    return GameProfile::getString(selectedPlayerKey);
}

void EventHandlers::UpdateGameTime(float time) {
    if (!std::isfinite(time)) {
        log::error("EventHandlers: play time update of {} seconds ignored (not a number of "
                   "seconds)",
                   time);
        return;
    }
    // Summed in double and held to [0, largest float]: a total past float range would be inf,
    // and a negative update (a clock that stepped back) must not make the total negative.
    const double sum = double(getGameTime()) + double(time);
    GameProfile::setFloat(gameTimeKey,
                          float(std::clamp(sum, 0.0, double(std::numeric_limits<float>::max()))));
    if (OnGameTimeUpdated().hasSubscribers())
        OnGameTimeUpdated().invoke(getGameTime());
}

float EventHandlers::getGameTime() {
    if (GameProfile::hasKey(gameTimeKey))
        return GameProfile::getFloat(gameTimeKey);
    GameProfile::setFloat(gameTimeKey, 0.0f);
    return 0.0f;
}

void EventHandlers::UpdateCivilianKills(int kill) {
    // Held at the integer limits but not at 0, unlike the wallet: a negative kill lowers the
    // count.
    GameProfile::setInt(civilianKillsKey, GameProfile::saturatingAdd(getCiviliansKills(), kill));
    if (OnKillsUpdatedCivilians().hasSubscribers())
        OnKillsUpdatedCivilians().invoke(getCiviliansKills());
}

void EventHandlers::UpdateGangsterKills(int kill) {
    GameProfile::setInt(gangsterKillsKey, GameProfile::saturatingAdd(getGangsterKills(), kill));
    if (OnKillsUpdatedGangster().hasSubscribers())
        OnKillsUpdatedGangster().invoke(getGangsterKills());
}

int EventHandlers::getCiviliansKills() {
    return countOrCreate(civilianKillsKey);
}

int EventHandlers::getGangsterKills() {
    return countOrCreate(gangsterKillsKey);
}

} // namespace vyr
