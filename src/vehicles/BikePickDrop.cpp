/*
 * Makes the bike react once per arrival at a trigger, however many of its colliders enter it.
 * start takes the objects from the mission point, onTriggerEnter counts the touch and then acts on
 * the entered object's tag, and onTriggerExit counts back down.
 */
#include "vehicles/BikePickDrop.h"

#include "core/CustomGameManager.h"
#include "missions/MissionPoint.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/traffic/TrafficDriver.h"
#include "platform/physics/Collider.h"

namespace vyr {

void BikePickDrop::reflect(TypeBuilder<BikePickDrop>& t) {
    t.field("pickPoint", &BikePickDrop::pickPoint)
        .field("dropPoint", &BikePickDrop::dropPoint)
        .field("pickedObject", &BikePickDrop::pickedObject)
        .field("aud", &BikePickDrop::aud)
        .field("clp", &BikePickDrop::clp);
}

void BikePickDrop::start() {
    const MissionPoint* mission = MissionPoint::instance.get();
    // On another level, or with no mission point, the references keep the values they already had.
    if (!mission || mission->levelNo != bikeMissionLevel)
        return;
    pickPoint = mission->pickForBike;
    dropPoint = mission->dropForBike;
    pickedObject = mission->pickedObj;
}

void BikePickDrop::onTriggerEnter(Collider& other) {
    // An entry whose collider no longer exists could not be matched by onTriggerExit, so it is
    // dropped here.
    std::erase_if(touching_, [](const Touch& t) { return !t.point; });
    for (Touch& t : touching_)
        if (t.point.get() == &other) {
            ++t.colliders;
            return;
        }
    touching_.push_back({&other, 1});
    const auto* rider = transform().root().gameObject().getComponent<TrafficDriver>();
    // The touch is recorded before this test, so enters and exits stay balanced for bikes the
    // player is not riding too.
    if (!rider || rider->vehicleStatus != VehicleStatus::Player)
        return;
    GameObject& entered = other.gameObject();
    if (entered.compareTag("pick")) {
        entered.setActive(false);
        if (GameObject* drop = dropPoint.get())
            drop->setActive(true);
        if (GameObject* parcel = pickedObject.get())
            parcel->setActive(true);
    } else if (entered.compareTag("drop")) {
        if (CustomGameManager* manager = CustomGameManager::Instance.get())
            manager->Wait();
    }
}

void BikePickDrop::onTriggerExit(Collider& other) {
    for (auto it = touching_.begin(); it != touching_.end(); ++it)
        if (it->point.get() == &other) {
            // With two colliders inside, the count goes 2, 1, 0; only at 0 is the entry erased,
            // and the next enter is a new arrival.
            if (--it->colliders <= 0)
                touching_.erase(it);
            return;
        }
}

} // namespace vyr
