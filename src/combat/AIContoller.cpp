#include "combat/AIContoller.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/engine/math/Mathf.h"
#include "platform/kits/shooter/ThirdPersonCamera.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/kits/traffic/VehicleCamera.h"

namespace vyr {

void AIContoller::reflect(TypeBuilder<AIContoller>& t) {
    using A = AIContoller;
    t.field("showStatus", &A::showStatus)
        .field("maxVehicles", &A::maxVehicles)
        .field("maxHumans", &A::maxHumans)
        .field("maxPoliceMan", &A::maxPoliceMan)
        .field("maxPoliceVehicle", &A::maxPoliceVehicle)
        .field("vehicleCamera", &A::vehicleCamera)
        .field("playerCamera", &A::playerCamera)
        .field("vehiclesPrefabs", &A::vehiclesPrefabs)
        .field("humansPrefabs", &A::humansPrefabs)
        .field("policeManPrefabs", &A::policeManPrefabs)
        .field("policeVehiclePrefabs", &A::policeVehiclePrefabs)
        .state("currentVehicles", &A::currentVehicles)
        .state("currentHumans", &A::currentHumans)
        .state("currentPoliceMan", &A::currentPoliceMan)
        .state("currentPoliceVehicle", &A::currentPoliceVehicle)
        .state("player", &A::player)
        .state("populationFactor", &A::factor_);
}

void AIContoller::removeVehicleLater(GameObject& vehicle, float seconds) {
    if (Despawner* despawner = vehicle.getComponentInChildren<Despawner>(true))
        despawner->releaseSlot();
    else if (AIContoller* population = manager.get())
        population->decreaseVehicles();
    vehicle.world().destroy(vehicle, seconds);
}

bool AIContoller::releaseMember(GameObject& member) {
    Despawner* despawner = member.getComponentInChildren<Despawner>(true);
    return despawner && despawner->releaseSlot();
}

void AIContoller::setPoliceManLimit(int total) {
    basePoliceMan_ = total;
    applyFactor();
}

void AIContoller::setPoliceVehicleLimit(int total) {
    basePoliceVehicle_ = total;
    applyFactor();
}

void AIContoller::setPopulationFactor(float factor) {
    factor_ = factor;
    applyFactor();
}

void AIContoller::applyFactor() {
    auto scaled = [this](int base) { return mathf::roundToInt(float(base) * factor_); };
    maxVehicles = scaled(baseVehicles_);
    maxHumans = scaled(baseHumans_);
    maxPoliceMan = scaled(basePoliceMan_);
    maxPoliceVehicle = scaled(basePoliceVehicle_);
}

void AIContoller::awake() {
    baseVehicles_ = maxVehicles;
    baseHumans_ = maxHumans;
    basePoliceMan_ = maxPoliceMan;
    basePoliceVehicle_ = maxPoliceVehicle;
    setPopulationFactor(PopulationCounter::requestedFactor);
    manager.claim(this);
    if (ThirdPersonCamera* camera = playerCamera.get())
        player = Ref<Transform>(&camera->transform());
    // The despawners of the traffic kit give their places back through the live manager.
    if (manager.holds(this))
        world().services().set<PopulationCounter>(this);
}

void AIContoller::onDestroy() {
    // An instance that never became the counter must not clear another's registration.
    if (world().services().get<PopulationCounter>() == this)
        world().services().set<PopulationCounter>(nullptr);
}

} // namespace vyr
