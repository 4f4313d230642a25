/*
 * Starts a vehicle mission when a vehicle enters the trigger, with a routine whose steps depend on
 * the mission number. Missions 0 and 2 attach this object to the vehicle at once; mission 3 first
 * lets passengers walk over for two seconds. That walk is shared work: the routine sets SitGirls,
 * and update moves the group while it is set.
 */
#include "missions/MissionStartScript.h"

#include "core/CustomGameManager.h"
#include "missions/MissionHelpers.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/SphereCollider.h"

namespace vyr {

void MissionStartScript::reflect(TypeBuilder<MissionStartScript>& t) {
    t.field("Girls", &MissionStartScript::Girls).state("SitGirls", &MissionStartScript::SitGirls);
}

void MissionStartScript::start() {
    SitGirls = false;
}

void MissionStartScript::update() {
    if (!SitGirls)
        return;
    if (GameObject* girls = Girls.get()) {
        Transform& t = girls->transform();
        // The step is per frame, not per second, so walking speed follows the frame rate.
        // moveTowards stops at the target without overshooting.
        t.setPosition(
            Vector3::moveTowards(t.position(), transform().position(), passengerStepPerFrame));
    }
}

void MissionStartScript::onTriggerEnter(Collider& other) {
    if (!vehicleOf(other))
        return;
    // The mission number is passed by value, so a change during the routine's waits cannot switch
    // it to another mission's end object.
    startRoutine(vehicleEntered(CustomGameManager::currentMissionNumber));
}

Routine MissionStartScript::vehicleEntered(int mission) {
    switch (mission) {
    case 0:
        showMissionPanel();
        attachToVehicle();
        // Switched off before the wait, so the trigger cannot start the routine again in the
        // meantime.
        disableTrigger();
        co_await NextFrame{};
        activateMissionEnd(mission);
        break;
    case 2:
        attachToVehicle();
        disableTrigger();
        co_await NextFrame{};
        log::info("THIS MISSION IS EXECUTING");
        activateMissionEnd(mission);
        break;
    case 3:
        passengersWalk();
        SitGirls = true;
        // The end object is activated before the pause, while the passengers are still walking.
        activateMissionEnd(mission);
        co_await WaitForSeconds{2};
        showMissionPanel();
        attachToVehicle();
        // Deactivating ends this routine at its next wait; the last steps still run.
        gameObject().setActive(false);
        disableTrigger();
        log::info("Mission 3 is Executing");
        break;
    case 1:
    case 4:
    case 5:
    case 6:
    case 7: log::info("Do Noting"); break;
    default: break;
    }
}

void MissionStartScript::attachToVehicle() {
    GameObject* carry = taggedObject(world(), "Parent", "MissionStartScript");
    if (!carry)
        return;
    // Moved to the carry point and then parented to it, so it rides along with the vehicle.
    // Without a "Parent" object it stays where it is and the routine continues.
    transform().setPosition(carry->transform().position());
    transform().setParent(&carry->transform());
}

void MissionStartScript::disableTrigger() {
    if (auto* sphere = getComponent<SphereCollider>())
        sphere->setEnabled(false);
}

void MissionStartScript::passengersWalk() {
    GameObject* girls = Girls.get();
    if (!girls) {
        log::warnOnce("MissionStartScript.Girls", "MissionStartScript: no Girls (passengers) set");
        return;
    }
    // Expects the passengers as children 0 to 2. One that is missing or has no animator does not
    // stop the others, but the shared key means only the first such case is logged.
    for (size_t i = 0; i < 3; ++i) {
        Transform* child = girls->transform().child(i);
        Animator* animator = child ? child->gameObject().getComponent<Animator>() : nullptr;
        if (animator)
            animator->play("Walk");
        else
            log::warnOnce("MissionStartScript.passenger",
                          "MissionStartScript: passenger {} of \"{}\" has no animator", i,
                          girls->name());
    }
}

} // namespace vyr
