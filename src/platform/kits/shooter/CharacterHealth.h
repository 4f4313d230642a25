#pragma once
// Health of an on-foot character of the kit: the player, armed enemies, dummies. Shots and blows
// take points off; the first time health falls to 0 or below the animator plays "Dead" and the
// death hook fires, once: the game manager and the enemy brain hang their reactions on it.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

#include <string>

namespace vyr {

class Animator;

class CharacterHealth : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<CharacterHealth>& t);

    float maxHealth = 100;         // points the character starts with
    float defaultMeleeDamage = 10; // points a blow deals when its hit box asks for the default
    std::string meleeTag = "Ignore Ragdoll"; // tag of the hit boxes that hurt this character

    // Takes `damage` points off (nothing once dead, nothing for a value that is not a number).
    void TakeDamage(float damage);
    // A new maximum; health above it is cut down to it, health below it stays.
    void SetMaxHealth(float value);
    // Back to full health and alive, for a character that is used again.
    void Revive();

    float currentHealth() const { return currentHealth_; }
    bool isDead() const { return isDead_; }
    // Raised once, when health first reaches 0 or below.
    Event<CharacterHealth&> died;

    void onTriggerEnter(Collider& other) override;

protected:
    void awake() override;

private:
    Animator* animator_ = nullptr; // plays "Dead" when the character dies
    float currentHealth_ = 100;    // points left
    bool isDead_ = false;          // the death hook has fired
};

} // namespace vyr
