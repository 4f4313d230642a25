#pragma once
// A mission giver in the city: walking into its trigger offers its mission (the accept/decline
// dialog), and it holds the mission's data that the manager, the checkpoint runs and the vehicle
// controls read.

#include "core/LevelType.h"
#include "core/MissionGiver.h"
#include "platform/engine/InstanceSlot.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

#include <string>
#include <vector>

namespace vyr {

class AudioSource;

class MissionPoint : public MissionGiver, public CollisionListener {
public:
    static void reflect(TypeBuilder<MissionPoint>& t);

    // The current mission point: the first enabled while none was live (the giver's slot).
    static inline InstanceSlotView<MissionPoint, MissionGiver> instance{MissionGiver::current};

    int index = 0;                       // into `targets`, advanced by the vehicle controls
    std::vector<Ref<Transform>> targets; // targets shown to the player in turn
    int enemyCount = 0;                  // enemies left in a kill mission
    int levelNo = 0;                     // picks the checkpoint run's and bike set-up
    std::vector<Ref<GameObject>> levelCheckPoints;       // the mission's checkpoints, in order
    Ref<GameObject> VehicleFinalPoint;                   // end of the vehicle checkpoint run
    Ref<GameObject> pickForBike;                         // bike mission: pick-up point
    Ref<GameObject> dropForBike;                         // bike mission: drop point
    Ref<GameObject> pickedObj;                           // bike mission: the carried object
    Ref<AudioSource> audMission;                         // plays the checkpoint runs' sound
    std::string clipMission;                             // clip name of that sound
    bool isCheckCount = false;                           // show the checkpoint counter on accepting
    LevelType typeOfLevel = LevelType::Ultimate_Killing; // the mission kind, for the HUD

    bool showsCheckpointCounter() const override { return isCheckCount; }
    GameObject* firstCheckPoint() const override;
    int enemyDown() override { return --enemyCount; }
    // Hides the visible marker (first child) and stops the trigger from reacting.
    void DisableSelf() override;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    void onEnable() override;
};

} // namespace vyr
