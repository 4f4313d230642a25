/*
 * Damage reaches one counter by two routes: direct TakeDamage calls, such as a projectile's
 * strike, and trigger contacts with melee hit boxes, which end in the same call. When the counter
 * reaches 0 or less a dead flag goes up, and it blocks further damage until Revive clears it. The
 * counter is filled from maxHealth in awake, so a maximum set in the scene counts from the start.
 */
#include "platform/kits/shooter/CharacterHealth.h"

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/kits/shooter/MeleeHitBox.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace vyr {

void CharacterHealth::reflect(TypeBuilder<CharacterHealth>& t) {
    t.field("maxHealth", &CharacterHealth::maxHealth)
        .field("defaultMeleeDamage", &CharacterHealth::defaultMeleeDamage)
        .field("meleeTag", &CharacterHealth::meleeTag)
        .state("currentHealth", &CharacterHealth::currentHealth_)
        .state("isDead", &CharacterHealth::isDead_)
        .op("TakeDamage", &CharacterHealth::TakeDamage)
        .op("SetMaxHealth", &CharacterHealth::SetMaxHealth)
        .op("Revive", &CharacterHealth::Revive);
}

void CharacterHealth::awake() {
    currentHealth_ = maxHealth;
    animator_ = gameObject().getComponentInChildren<Animator>(true);
}

void CharacterHealth::TakeDamage(float damage) {
    if (isDead_)
        return;
    if (!std::isfinite(damage)) {
        log::warnOnce("CharacterHealth.TakeDamage", "{}: damage that is not a number is ignored",
                      gameObject().path());
        return;
    }
    currentHealth_ -= damage;
    if (currentHealth_ <= 0 && !isDead_) {
        // Raised before the listeners run, so a listener that deals damage again is turned away at
        // the top instead of announcing a second death.
        isDead_ = true;
        if (animator_)
            animator_->setTrigger("Dead");
        died.invoke(*this);
    }
}

void CharacterHealth::SetMaxHealth(float value) {
    maxHealth = value;
    // With 80 points left, a new maximum of 50 leaves 50, and one of 120 leaves 80.
    currentHealth_ = std::min(currentHealth_, value);
}

void CharacterHealth::Revive() {
    isDead_ = false;
    currentHealth_ = maxHealth;
}

void CharacterHealth::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(meleeTag))
        return;
    const MeleeHitBox* box = other.getComponent<MeleeHitBox>();
    // A character's own fists overlap its own body at every swing.
    if (!box || other.transform().isChildOf(transform()))
        return;
    // A box left at -1 costs defaultMeleeDamage; one set to 0 costs nothing.
    TakeDamage(box->damageOr(defaultMeleeDamage));
}

} // namespace vyr
