#pragma once
// The persistent keeper of the game's profile keys: the key names every screen and mission uses,
// the helpers that spell them as game keys ("vyr_" + name), and the first-run values a fresh
// profile gets the first time the game starts.

#include "core/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <string_view>

namespace vyr {

class GameConfiguration : public Singleton<GameConfiguration> {
public:
    static void reflect(TypeBuilder<GameConfiguration>& t);

    // Key names, used with the game-key helpers below.
    static inline const std::string gameSelectedlevel = "levelSlctd";
    static inline const std::string gameMode = "modeSlctd";
    static inline const std::string carKey = "carKey";
    static inline const std::string characterKey = "character";
    static inline const std::string characterSelected = "charSelected";
    static inline std::string gameName = "vyr"; // prefix of every game key, read at each call
    static inline const std::string gameCashKey = "cash";
    static inline const std::string gameSoundKey = "sound";
    static inline const std::string gameMusicKey = "music";
    static inline const std::string Next = "Next";
    static inline const std::string NextLevelSelect = "N_Level";
    static inline const std::string tutorialLoop = "Tutorial_Loop";

    // The game key of a name: the game name, an underscore, the name ("vyr_cash").
    static std::string gameKey(std::string_view key);

    static int GetIntegerPrefsValue(std::string_view key);
    static int GetIntegerGameKeyValue(std::string_view key);
    static void SetIntegerPrefsValue(std::string_view key, int value);
    static void SetIntegerGameKeyValue(std::string_view key, int value);
    // "null" (the four letters) for a key never written.
    static std::string GetStringPrefsValue(std::string_view key);
    static void SetStringPrefsValue(std::string_view key, std::string_view value);
    // Adds to the city cash; no lower bound.
    static void AddCash(int c);
    static void PlayButtonSound() {}

protected:
    void awake() override;
    void onDestroy() override;

private:
    // Operations for buttons and the console, which call members.
    void addCashOp(int c) { AddCash(c); }
    void playButtonSoundOp() { PlayButtonSound(); }

    void applyFirstRun();
    void sceneLoaded();

    // The copy that counts play time: the first one awake; a later copy (another scene holding
    // one) leaves the counting to it, so no scene visit is counted twice.
    static inline Ref<GameConfiguration> playClock_{};
    // Our subscription to the scene-loaded event, 0 when this copy does not count play time.
    SubscriptionId sceneLoadedSubscription_ = 0;
    // Real seconds since start-up at the previous scene load (at the wake before the first one).
    double previousLoadRealSeconds_ = 0;
};

} // namespace vyr
