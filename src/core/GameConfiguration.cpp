#include "core/GameConfiguration.h"

#include "core/EventHandlers.h"
#include "core/GameProfile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace vyr {
namespace {

// Plain key of the game keys' first-run guard.
const std::string firstRunKey = "firstt";

} // namespace

void GameConfiguration::reflect(TypeBuilder<GameConfiguration>& t) {
    t.op("AddCash", &GameConfiguration::addCashOp)
        .op("PlayButtonSound", &GameConfiguration::playButtonSoundOp);
}

std::string GameConfiguration::gameKey(std::string_view key) {
    std::string name;
    name.reserve(gameName.size() + 1 + key.size());
    name.append(gameName).append("_").append(key);
    return name;
}

int GameConfiguration::GetIntegerPrefsValue(std::string_view key) {
    return GameProfile::getInt(gameKey(key), 0);
}

int GameConfiguration::GetIntegerGameKeyValue(std::string_view key) {
    return GetIntegerPrefsValue(key);
}

void GameConfiguration::SetIntegerPrefsValue(std::string_view key, int value) {
    GameProfile::setInt(gameKey(key), value);
}

void GameConfiguration::SetIntegerGameKeyValue(std::string_view key, int value) {
    SetIntegerPrefsValue(key, value);
}

std::string GameConfiguration::GetStringPrefsValue(std::string_view key) {
    return GameProfile::getString(gameKey(key), "null");
}

void GameConfiguration::SetStringPrefsValue(std::string_view key, std::string_view value) {
    GameProfile::setString(gameKey(key), value);
}

void GameConfiguration::AddCash(int c) {
    SetIntegerGameKeyValue(gameCashKey,
                           GameProfile::saturatingAdd(GetIntegerGameKeyValue(gameCashKey), c));
}

void GameConfiguration::awake() {
    world().dontDestroyOnLoad(gameObject());
    if (!playClock_) {
        playClock_ = Ref<GameConfiguration>(this);
        // The start time is set before subscribing, so the first scene load measures from this
        // wake and not from 0.
        previousLoadRealSeconds_ = time().unscaledTimeAsDouble();
        sceneLoadedSubscription_ = world().scenes().sceneLoaded.subscribe(
            [this](const std::string&, int) { sceneLoaded(); });
    }
    applyFirstRun();
}

void GameConfiguration::applyFirstRun() {
    if (GameProfile::getInt(firstRunKey) != 0)
        return;
    // The guard lands with the values it guards: a game killed in between must not leave a
    // profile that is marked as set up but has no starting cash.
    const GameProfile::Batch firstRun;
    GameProfile::setInt(firstRunKey, 1);
    SetIntegerGameKeyValue(characterKey + "0", 1);
    SetIntegerGameKeyValue(gameSelectedlevel, 0);
    AddCash(300);
}

void GameConfiguration::sceneLoaded() {
    const double now = time().unscaledTimeAsDouble();
    // Loads at 10 and 75.5 seconds add 65.5. Subtracting in double and narrowing only the
    // difference keeps short intervals exact late in a long run.
    EventHandlers::UpdateGameTime(float(now - previousLoadRealSeconds_));
    previousLoadRealSeconds_ = now;
}

void GameConfiguration::onDestroy() {
    // The handler captures this, so it must be removed before the object goes. Releasing
    // playClock_ lets the next copy that wakes take over the counting.
    if (sceneLoadedSubscription_ != 0) {
        world().scenes().sceneLoaded.unsubscribe(sceneLoadedSubscription_);
        sceneLoadedSubscription_ = 0;
    }
    if (playClock_ == this)
        playClock_.reset();
}

} // namespace vyr
