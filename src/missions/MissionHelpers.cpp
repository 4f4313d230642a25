/*
 * Lookups shared by the mission triggers. Missing objects lead to null or to no action, so callers
 * can carry on with the rest of their sequence.
 */
#include "missions/MissionHelpers.h"

#include "core/CustomGameManager.h"
#include "core/SceneRefs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <string>

namespace vyr {

GameObject* vehicleOf(Collider& collider) {
    if (collider.gameObject().compareTag("Vehicle"))
        return &collider.gameObject();
    // The collider's own tag was tested first, so this stops only triggers whose own object lacks
    // the tag, before the body they hang on is considered.
    if (collider.isTrigger)
        return nullptr;
    RigidBody* body = collider.attachedRigidbody();
    if (body && body->gameObject().compareTag("Vehicle"))
        return &body->gameObject();
    return nullptr;
}

GameObject* taggedObject(World& world, std::string_view tag, std::string_view who) {
    GameObject* found = world.findWithTag(tag);
    // The key joins caller and tag, as in "MissionEndScript.tag.Drop", so one missing tag does not
    // silence the warning for another.
    if (!found)
        log::warnOnce(std::string(who) + ".tag." + std::string(tag),
                      "{}: no active object tagged \"{}\"", who, tag);
    return found;
}

void showMissionPanel() {
    if (CustomGameManager* manager = CustomGameManager::Instance.get())
        setShown(manager->ShowHidePanel, "CustomGameManager", "ShowHidePanel", true);
}

void activateMissionEnd(int mission) {
    if (CustomGameManager* manager = CustomGameManager::Instance.get())
        if (GameObject* end = entryOf(manager->MissionEndObject, mission, "CustomGameManager",
                                      "MissionEndObject"))
            end->setActive(true);
}

} // namespace vyr
