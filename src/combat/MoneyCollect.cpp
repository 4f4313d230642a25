#include "combat/MoneyCollect.h"

#include "core/GameConfiguration.h"
#include "core/GameplayHud.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"

namespace vyr {

void MoneyCollect::reflect(TypeBuilder<MoneyCollect>& /*t*/) {}

void MoneyCollect::update() {
    transform().rotate(Vector3::up(), spinSpeed * time().deltaTime(), Space::World);
}

void MoneyCollect::onTriggerEnter(Collider& other) {
    // Two of the player's colliders can enter in one step; the note is taken once.
    if (!gameObject().activeSelf() || !other.gameObject().compareTag("Player"))
        return;
    GameConfiguration::AddCash(amount);
    if (GameplayHud* hud = world().services().get<GameplayHud>())
        hud->UpdateCollectedCash(
            GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameCashKey));
    gameObject().setActive(false);
}

} // namespace vyr
