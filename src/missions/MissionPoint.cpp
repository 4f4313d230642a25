#include "missions/MissionPoint.h"

#include "core/CustomGameManager.h"
#include "core/SceneRefs.h"
#include "missions/MapMarker.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

namespace vyr {

namespace {

void showDialog(bool show) {
    if (CustomGameManager* manager = CustomGameManager::Instance.get())
        setShown(manager->MissionHandlerPanel, "CustomGameManager", "MissionHandlerPanel", show);
}

} // namespace

void MissionPoint::reflect(TypeBuilder<MissionPoint>& t) {
    t.field("index", &MissionPoint::index)
        .field("targets", &MissionPoint::targets)
        .field("enemyCount", &MissionPoint::enemyCount)
        .field("levelNo", &MissionPoint::levelNo)
        .field("levelCheckPoints", &MissionPoint::levelCheckPoints)
        .field("VehicleFinalPoint", &MissionPoint::VehicleFinalPoint)
        .field("pickForBike", &MissionPoint::pickForBike)
        .field("dropForBike", &MissionPoint::dropForBike)
        .field("pickedObj", &MissionPoint::pickedObj)
        .field("audMission", &MissionPoint::audMission)
        .field("clipMission", &MissionPoint::clipMission)
        .field("isCheckCount", &MissionPoint::isCheckCount)
        .field("typeOfLevel", &MissionPoint::typeOfLevel)
        .op("DisableSelf", &MissionPoint::DisableSelf);
}

void MissionPoint::onEnable() {
    instance.claim(this);
}

GameObject* MissionPoint::firstCheckPoint() const {
    return levelCheckPoints.empty() ? nullptr : levelCheckPoints.front().get();
}

void MissionPoint::DisableSelf() {
    // Only the child and the collider are switched off. The object itself stays active, so its
    // mission data remains available through the shared slot.
    if (Transform* marker = transform().child(0))
        marker->gameObject().setActive(false);
    if (auto* sphere = getComponent<SphereCollider>())
        sphere->setEnabled(false);
}

void MissionPoint::onTriggerEnter(Collider& other) {
    // The tag is read from the collider's own object, not from its rigid body, so an untagged
    // collider on a child of the player opens nothing.
    if (!other.gameObject().compareTag("Player"))
        return;
    showDialog(true);
    if (auto* marker = getComponent<MapMarker>())
        marker->setMarkerActive(false);
}

void MissionPoint::onTriggerExit(Collider& other) {
    // Other colliders leaving, such as passing cars, must not close the dialog while the player is
    // still inside.
    if (other.gameObject().compareTag("Player"))
        showDialog(false);
}

} // namespace vyr
