/*
 * Finishes a vehicle mission in a routine that starts when a vehicle enters the trigger: panel,
 * drop, pause, then the manager's wait. A missing drop point or cargo skips only the drop, and the
 * routine still runs on to the end.
 */
#include "missions/MissionEndScript.h"

#include "core/CustomGameManager.h"
#include "missions/MissionHelpers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace vyr {

void MissionEndScript::reflect(TypeBuilder<MissionEndScript>& t) {
    t.field("girls", &MissionEndScript::girls);
}

void MissionEndScript::onTriggerEnter(Collider& other) {
    if (!vehicleOf(other))
        return;
    startRoutine(vehicleEntered());
}

Routine MissionEndScript::vehicleEntered() {
    showMissionPanel();
    drop();
    co_await WaitForSeconds{dropSeconds};
    // Fetched after the pause, so a manager that has gone in the meantime is simply skipped.
    if (CustomGameManager* manager = CustomGameManager::Instance.get())
        manager->Wait();
}

void MissionEndScript::drop() {
    GameObject* dropPoint = taggedObject(world(), "Drop", "MissionEndScript");
    if (!dropPoint)
        return;
    const Vector3 at = dropPoint->transform().position();
    // Mission 3 creates its passengers from a template and returns early, leaving any "FirstAid"
    // object untouched.
    if (CustomGameManager::currentMissionNumber == 3) {
        if (const Template* passengers = girls.get())
            world().instantiate(*passengers, at, Quaternion::identity());
        else
            log::warnOnce("MissionEndScript.girls", "MissionEndScript: no girls template set");
        return;
    }
    // The cargo rode under the vehicle: it comes off there, or it would drive on with the car.
    if (GameObject* cargo = taggedObject(world(), "FirstAid", "MissionEndScript")) {
        cargo->transform().setParent(nullptr);
        cargo->transform().setPosition(at);
    }
}

} // namespace vyr
