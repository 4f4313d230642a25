#pragma once
// The game's process-wide events and statistics: the wallet, the selected player, the play time
// and the kill counts are changed here and announced with the stored total to the screens that
// listen.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/TypeRegistry.h"

#include <string>
#include <string_view>

namespace vyr {

class EventHandlers : public Component {
public:
    static void reflect(TypeBuilder<EventHandlers>& t);

    static Event<int>& OnCashUpdated();                  // PlayerTotalCash(totalCash)
    static Event<const std::string&>& OnPlayerChanged(); // PlayerSelected(playerName)
    static Event<float>& OnGameTimeUpdated();            // PlayerGameTime(seconds)
    static Event<int>& OnKillsUpdatedCivilians();        // PlayerKillsCivilians(CivKills)
    static Event<int>& OnKillsUpdatedGangster();         // PlayerKillsCGangster(GangsterKills)

    // The wallet ("TotalCash"), never below 0 after an update.
    static void updateCash(int Value);
    static int getTotalCash();
    static void updatePlayer(std::string_view playerName);
    static std::string getPlayerSelected();
    // Total play time in seconds.
    static void UpdateGameTime(float time);
    static float getGameTime();
    static void UpdateCivilianKills(int kill);
    static void UpdateGangsterKills(int kill);
    static int getCiviliansKills();
    static int getGangsterKills();

private:
    // Operations for buttons and the console, which call members.
    void updateCashOp(int value) { updateCash(value); }
    void updatePlayerOp(const std::string& playerName) { updatePlayer(playerName); }
    void updateGameTimeOp(float seconds) { UpdateGameTime(seconds); }
    void updateCivilianKillsOp(int kill) { UpdateCivilianKills(kill); }
    void updateGangsterKillsOp(int kill) { UpdateGangsterKills(kill); }
};

} // namespace vyr
