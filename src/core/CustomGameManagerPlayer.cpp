// The manager's hand in the player's kit: the store's weapon hand-over, the HUD panels it
// switches, and the loot box's rewarded video.
#include "core/CustomGameManager.h"

#include "core/EventHandlers.h"
#include "core/LootBoxVideoScreen.h"
#include "core/SceneRefs.h"
#include "platform/ads/AdsService.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/WeaponManager.h"

namespace vyr {

namespace {

constexpr int lootVideoCash = 200; // wallet cash a loot-box video pays

} // namespace

// --- the player's weapons and HUD panels -----------------------------------------------------

WeaponManager* CustomGameManager::playerWeapons() const {
    GameObject* player = Player.get();
    // Searched anew on each call, so the result follows whatever Player refers to now. Callers
    // must handle null.
    WeaponManager* weapons = player ? player->getComponentInChildren<WeaponManager>(true) : nullptr;
    if (!weapons)
        log::warnOnce("CustomGameManager.WeaponManager",
                      "CustomGameManager: the player has no WeaponManager; weapons are not handed "
                      "over");
    return weapons;
}

// Empty entries are passed over without a log line, since an unused weapon id is no obstacle to
// hiding the rest.
void CustomGameManager::hideAllWeapons() {
    for (const Ref<GameObject>& weapon : myWeapon)
        if (GameObject* o = weapon.get())
            o->setActive(false);
}

// Shows one weapon by its index in myWeapon and puts it in the player's hands. Everything is
// hidden first, so at most one entry is active afterwards.
void CustomGameManager::setWeapon(int x) {
    hideAllWeapons();
    WeaponManager* weapons = playerWeapons();
    if (weapons) {
        weapons->clearRightHandShooterWeapon();
        weapons->clearRightHandShooterWeapon();
    }
    // An id without an object ends here with all weapons hidden and the hand already cleared.
    GameObject* weapon = entryOf(myWeapon, x, logName, "myWeapon");
    if (!weapon)
        return;
    weapon->setActive(true);
    // The weapon object is shown even when there is no WeaponManager; only the hand-over is
    // skipped.
    if (weapons) {
        weapons->setRightHandShooterWeapon(weapon);
        weapons->setRightHandMeleeWeapon(weapon);
    }
}

void CustomGameManager::dropWeapon() {
    hideAllWeapons();
    if (WeaponManager* weapons = playerWeapons())
        weapons->dropWeapon();
}

void CustomGameManager::inventoryOn() {
    setShown(inventoryUI, logName, "inventoryUI", true);
}

void CustomGameManager::inventoryOff() {
    setShown(inventoryUI, logName, "inventoryUI", false);
}

// The aiming pad and the fire button switch together, so neither is left on screen alone.
void CustomGameManager::tankTouchPad(bool show) {
    setShown(touchPadZ, logName, "touchPadZ", show);
    setShown(tankShootBtn, logName, "tankShootBtn", show);
}

void CustomGameManager::missionObjectiveInGameplay() {
    setShown(misssionObjectiveText, logName, "misssionObjectiveText", true);
}

// --- the loot box's rewarded video ----------------------------------------------------------

void CustomGameManager::onOpenBox() {
    AdsService* ads = world().services().get<AdsService>();
    if (!ads)
        return;
    LootBoxVideoScreen* screen = world().findObjectOfType<LootBoxVideoScreen>();
    // With no video to offer, the screen gets its no-video panel and the watch callback is never
    // handed out.
    if (!ads->isRewardedVideoAvailable()) {
        if (screen)
            screen->InitNoVideoPanel(true);
        return;
    }
    // The callback holds a Ref instead of this, because the panel may call it after the manager is
    // gone; it then does nothing.
    if (screen)
        screen->InitWatchVideoPanel(true, [self = Ref<CustomGameManager>(this)] {
            if (CustomGameManager* manager = self.get())
                manager->onWatchVideo();
        });
}

void CustomGameManager::onWatchVideo() {
    AdsService* ads = world().services().get<AdsService>();
    // Asked again because time passes between opening the panel and pressing its button, and the
    // video may have gone meanwhile.
    if (!ads || !ads->isRewardedVideoAvailable())
        return;
    ads->requestRewardedVideo(RewardType::Cash, lootVideoCash);
    EventHandlers::updateCash(lootVideoCash);
}

} // namespace vyr
