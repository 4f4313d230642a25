#include "platform/kits/traffic/Despawner.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kits/traffic/PopulationCounter.h"
#include "platform/render/Renderer.h"

namespace vyr {

void Despawner::reflect(TypeBuilder<Despawner>& t) {
    t.field("clearDistance", &Despawner::clearDistance)
        .field("myRoot", &Despawner::myRoot)
        .field("myBody", &Despawner::myBody)
        .field("human", &Despawner::human)
        .field("vehicle", &Despawner::vehicle)
        .state("removed", &Despawner::removed_);
}

void Despawner::start() {
    startFrame_ = time().frameCount();
}

void Despawner::update() {
    if (removed_ || time().frameCount() == startFrame_)
        return;
    PopulationCounter* population = world().services().get<PopulationCounter>();
    const Transform* player = population ? population->populationCentre() : nullptr;
    if (!player)
        return;
    GameObject* root = myRoot.get();
    const Renderer* body = myBody.get();
    if (!root || !body) {
        if (!warned_)
            log::warn("Despawner on {}: myRoot or myBody is missing, it removes nothing",
                      gameObject().path());
        warned_ = true;
        return;
    }
    const Vector3 offset = transform().position() - player->position();
    if (offset.sqrMagnitude() <= clearDistance * clearDistance || body->isVisible())
        return;
    world().destroy(*root);
    releaseSlot();
}

bool Despawner::releaseSlot() {
    // Once only: a root that is not this object would otherwise be counted off every frame
    // until its removal reaches this component, and a member that died first is counted already.
    if (removed_)
        return false;
    removed_ = true;
    if (PopulationCounter* population = world().services().get<PopulationCounter>()) {
        if (human)
            population->decreaseHumans();
        if (vehicle)
            population->decreaseVehicles();
    }
    return true;
}

} // namespace vyr
