#pragma once
// Fists, bats and knives: a blow switches the weapon's hit boxes on a moment after the swing
// starts and off again before the next one, so each swing can hurt a target once.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

#include <vector>

namespace vyr {

class MeleeHitBox;

class MeleeWeapon : public Component {
public:
    static void reflect(TypeBuilder<MeleeWeapon>& t);

    std::vector<Ref<MeleeHitBox>> hitBoxes; // the boxes a blow uses; empty: those in the children
    float hitDelay = 0.15f;   // seconds from the start of a swing until the boxes are on
    float hitDuration = 0.2f; // seconds the boxes stay on
    float cooldown = 0.5f;    // seconds from the start of a swing until the next may start

    // Starts a swing; false (and nothing happens) while the last one is still cooling down.
    bool Attack();
    int swingCount() const { return swingCount_; }

protected:
    void awake() override;
    void onDisable() override;

private:
    void setBoxes(bool on);

    bool swinging_ = false; // from the start of a swing until its cooldown has passed
    int swingCount_ = 0;    // swings started since the weapon woke
};

} // namespace vyr
