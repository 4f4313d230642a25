/*
 * Runs a blow on three named delayed calls, all set when the swing starts: boxes on, boxes off,
 * ready again. A swinging flag turns new attacks away until the last call clears it, and disabling
 * the weapon cancels the calls and resets both boxes and flag.
 */
#include "platform/kits/shooter/MeleeWeapon.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/shooter/MeleeHitBox.h"

namespace vyr {

void MeleeWeapon::reflect(TypeBuilder<MeleeWeapon>& t) {
    t.field("hitBoxes", &MeleeWeapon::hitBoxes)
        .field("hitDelay", &MeleeWeapon::hitDelay)
        .field("hitDuration", &MeleeWeapon::hitDuration)
        .field("cooldown", &MeleeWeapon::cooldown)
        .state("isSwinging", &MeleeWeapon::swinging_)
        .state("swingCount", &MeleeWeapon::swingCount_)
        .op("Attack", &MeleeWeapon::Attack);
}

void MeleeWeapon::awake() {
    // Boxes listed by hand win; the children are searched only for an empty list.
    if (!hitBoxes.empty())
        return;
    std::vector<MeleeHitBox*> found;
    gameObject().getComponentsInChildren(found, true);
    for (MeleeHitBox* box : found)
        hitBoxes.emplace_back(box);
}

void MeleeWeapon::onDisable() {
    // A weapon put away mid-swing must not leave a live hit box behind.
    cancelScheduled("hit on");
    cancelScheduled("hit off");
    cancelScheduled("ready");
    setBoxes(false);
    // The cancelled "ready" call would have cleared this; left up, it would make Attack refuse for
    // good.
    swinging_ = false;
}

bool MeleeWeapon::Attack() {
    if (swinging_ || !isActiveAndEnabled())
        return false;
    swinging_ = true;
    ++swingCount_;
    // The delays all count from now: by default on at 0.15 s, off at 0.35 s, ready at 0.5 s. Keep
    // cooldown at or above hitDelay + hitDuration, or a new swing can start while the boxes are
    // still on.
    schedule("hit on", hitDelay, [this] { setBoxes(true); });
    schedule("hit off", hitDelay + hitDuration, [this] { setBoxes(false); });
    schedule("ready", cooldown, [this] { swinging_ = false; });
    return true;
}

void MeleeWeapon::setBoxes(bool on) {
    for (const Ref<MeleeHitBox>& box : hitBoxes)
        if (box)
            box->setActive(on);
}

} // namespace vyr
