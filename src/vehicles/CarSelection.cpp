/*
 * Swaps a seller stand for its car according to one stored flag per carID. At start that flag, or
 * free-play mode, decides which of the two is active. The trigger callbacks open and close the
 * HUD's offer, and OnBuyClick stores the flag and makes the same swap at once, so a later start
 * finds the car already there.
 */
#include "vehicles/CarSelection.h"

#include "core/GameConfiguration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "vehicles/CarOfferHud.h"

namespace vyr {

namespace {

constexpr std::string_view playerTag = "Player";
// The free-play mode, in which every car is there from the start.
constexpr int freePlayMode = 1;

} // namespace

void CarSelection::reflect(TypeBuilder<CarSelection>& t) {
    t.field("carID", &CarSelection::carID)
        .field("price", &CarSelection::price)
        .field("carComponents", &CarSelection::carComponents)
        .op("OnBuyClick", &CarSelection::OnBuyClick);
}

// The number follows a common prefix, so stands with the same carID share one purchase.
std::string CarSelection::boughtKey() const {
    return GameConfiguration::carKey + std::to_string(carID);
}

void CarSelection::showCar(bool shown) {
    if (GameObject* car = carComponents.get())
        car->setActive(shown);
    gameObject().setActive(!shown);
}

void CarSelection::start() {
    Instance.claim(this);
    const bool bought =
        GameConfiguration::GetIntegerGameKeyValue(boughtKey()) == 1 ||
        GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameMode) == freePlayMode;
    showCar(bought);
}

void CarSelection::OnBuyClick() {
    // The offer is closed here because the stand is switched off below, while the player may still
    // be inside its trigger.
    if (CarOfferHud* hud = world().services().get<CarOfferHud>())
        hud->HideCarBuy();
    GameConfiguration::SetIntegerGameKeyValue(boughtKey(), 1);
    showCar(true);
}

void CarSelection::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(playerTag))
        return;
    if (CarOfferHud* hud = world().services().get<CarOfferHud>())
        hud->ShowCarBuy(*this);
}

void CarSelection::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag(playerTag))
        return;
    if (CarOfferHud* hud = world().services().get<CarOfferHud>())
        hud->HideCarBuy();
}

} // namespace vyr
