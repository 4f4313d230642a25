#pragma once
// The one manager of the city scene: it picks the mode and the mission when the scene wakes, places
// the player, accepts or declines the mission offered at a mission giver, ends missions as won
// (reward, progress, analytics) or lost (killed, arrested, drowned), and pauses, restarts and
// leaves the scene. Mission objects, vehicles and the HUD reach it through `Instance`.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <string_view>
#include <vector>

namespace vyr {

class AudioSource;
class CharacterHealth;
class MissionGiver;
class ShooterEnemy;
class Text;
class WeaponManager;

class CustomGameManager : public Component {
public:
    static void reflect(TypeBuilder<CustomGameManager>& t);

    // A world that ends runs no callbacks, so the process-wide events are left here as well.
    ~CustomGameManager() override;

    // The live manager of the current city scene: the first that wakes while none is live.
    static inline InstanceSlot<CustomGameManager> Instance;
    // The mission being played, 0 to 8; process-wide, so it outlives scene loads.
    static inline int currentMissionNumber = 0;
    // Missions run 0 to 8: one entry of each per-mission array below.
    static constexpr int missionCount = 9;

    TemplateRef fallMoney;              // money pick-up a dead enemy drops
    std::vector<Ref<GameObject>> modes; // [0] missions, [1] every mode, [2] free modes but 1
    Ref<GameObject> Player;             // the player character
    std::vector<Ref<GameObject>> MissionObjects;        // per mission: the mission giver
    std::vector<Ref<GameObject>> MissionStartObject;    // per mission: activated on accepting
    std::vector<Ref<GameObject>> MissionDisableObjects; // per mission: deactivated on accepting
    std::vector<Ref<GameObject>> MissionEndObject; // per mission: activated by the start trigger
    std::vector<Ref<GameObject>> Vehicles;         // per mission: the mission vehicle (mission 0)
    std::vector<Ref<Transform>> SpawnPoint;        // per mission: where the player starts
    Ref<GameObject> ShowHidePanel;                 // shown by the start and end triggers
    Ref<GameObject> MissionHandlerPanel;           // the accept/decline dialog
    Ref<GameObject> PausePanel;
    Ref<GameObject> CongratulationScreen; // the success screen
    Ref<GameObject> MissionFailedPanel;   // the failure screen
    Ref<GameObject> Camera;               // main camera object, off behind a result screen
    Ref<GameObject> UICamera;             // result-screen camera, on at the end
    Ref<GameObject> Ui;                   // gameplay HUD root, off at the end
    Ref<GameObject> Ply;                  // shown with the success screen
    Ref<GameObject> Plyf;                 // shown with the failure screen
    Ref<GameObject> Scope1, Scope2, Scope3, Scope4; // scope overlays, hidden at the end
    std::vector<int> MissionCash;                   // per mission: city cash reward
    Ref<Text> MissionReward;                        // "$" + reward on the success screen
    bool called = false;                            // the failure has been reported this scene
    Ref<GameObject> actionBtn;                      // HUD action button of the action triggers
    Ref<GameObject> arrestedAnim;                   // arrest animation object
    Ref<GameObject> fadeKesh;                       // carries the arrest fader (a ScreenFadeIn)
    Ref<Text> checkPointText;                       // checkpoint counter of the checkpoint runs
    Ref<GameObject> checkCountershow;               // checkpoint counter panel
    bool isMissionStart = false;                    // a mission was accepted in this scene
    Ref<GameObject> loading;                        // overlay shown before a scene load
    int modeNum = 0;                                // game mode read at wake; 0 = missions
    std::vector<Ref<MissionGiver>> missionPoints;   // per mission: its mission point
    Ref<AudioSource> SoundManagerCustom;            // the scene's music
    std::vector<Ref<GameObject>> myWeapon;          // the player's weapons by store weapon id
    Ref<GameObject> inventoryUI;                    // inventory panel
    Ref<GameObject> touchPadZ;                      // tank aiming pad
    Ref<GameObject> tankShootBtn;                   // tank fire button
    Ref<GameObject> misssionObjectiveText;          // mission objective text panel

    void AcceptButton();
    void Decline();
    void EnemyKilled();
    // Completes the mission 2 seconds later (what mission objects start when their goal is met).
    void Wait();
    void MissionCompletedFunction();
    void GameOverFunction(bool inWater);
    void GameOverArrested();
    void ShowGameOverPanel();
    void NextMission();
    void Pause();
    void Resume();
    void Restart();
    void HOme();
    void setWeapon(int x);
    void dropWeapon();
    void inventoryOn();
    void inventoryOff();
    void tankTouchPad(bool show);
    void missionObjectiveInGameplay();

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Names this component in the log lines about references the scene left empty.
    static constexpr std::string_view logName = "CustomGameManager";
    static void hideTargetPointer();
    // Mission mode: the mission to play, announced, and the player at its spawn point.
    void chooseMission();
    void listenToPlayerDeath();
    // What both result screens do around their own panel: the HUD out, the result camera in,
    // and the screen's own extra object (`Ply` or `Plyf`) shown.
    void showResultScreen(const Ref<GameObject>& shownWithScreen, std::string_view name);
    WeaponManager* playerWeapons() const;
    void hideAllWeapons();
    void stopListeningToEvents();
    void stopListeningToPlayerDeath();
    Routine waitThenComplete();
    void onPlayerDied();
    void onEnemyDied(ShooterEnemy& enemy);
    void onOpenBox();
    void onWatchVideo();

    Ref<CharacterHealth> playerHealth_; // whose death hook this manager listens to
    SubscriptionId playerDeathSub_ = 0; // on playerHealth_->died, from awake to destroy
    SubscriptionId enemyDeathSub_ = 0;  // on ShooterEnemy::anyEnemyDied while enabled; 0 = none
    SubscriptionId openBoxSub_ = 0;     // on the loot-box screen's open-box event while enabled
};

} // namespace vyr
