#include "combat/ApplyDamage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/CharacterHealth.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace vyr {
namespace {

constexpr const char* playerTag = "Player";
constexpr float bloodLifetime = 1;    // seconds a blood effect stays
constexpr size_t expectedTouches = 4; // the player's colliders at once, as a rule one

} // namespace

void ApplyDamage::reflect(TypeBuilder<ApplyDamage>& t) {
    t.field("damageAmount", &ApplyDamage::damageAmount)
        .field("bloodeffect", &ApplyDamage::bloodeffect);
}

void ApplyDamage::awake() {
    touching_.reserve(expectedTouches);
}

void ApplyDamage::onDisable() {
    // A disabled listener hears no Exits: whoever is inside now is new when it listens again.
    touching_.clear();
}

const Object* ApplyDamage::targetOf(Collider& other) {
    if (CharacterHealth* health = other.gameObject().getComponentInParent<CharacterHealth>())
        return health;
    return &other.gameObject();
}

std::vector<ApplyDamage::Touch>::iterator ApplyDamage::touchOf(const Object* target) {
    return std::find_if(touching_.begin(), touching_.end(),
                        [&](const Touch& t) { return t.target == target; });
}

void ApplyDamage::onTriggerEnter(Collider& other) {
    GameObject& body = other.gameObject();
    if (!body.compareTag(playerTag))
        return;
    const Object* target = targetOf(other);
    auto inside = touchOf(target);
    if (inside != touching_.end()) {
        ++inside->colliders;
        return;
    }
    touching_.push_back({target, 1});

    log::info("Player Detected");
    CharacterHealth* health = body.getComponentInParent<CharacterHealth>();
    if (health)
        health->TakeDamage(damageAmount);
    else
        log::warnOnce("ApplyDamage.health", "{}: the player has no CharacterHealth; {} is not hurt",
                      gameObject().path(), body.path());
    const GameObject& player = health ? health->gameObject() : body;
    if (const Template* blood = bloodeffect.get())
        if (GameObject* copy =
                world().instantiate(*blood, player.transform().position(), Quaternion::identity()))
            world().destroy(*copy, bloodLifetime);
}

void ApplyDamage::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag(playerTag))
        return;
    auto inside = touchOf(targetOf(other));
    if (inside != touching_.end() && --inside->colliders <= 0)
        touching_.erase(inside);
}

} // namespace vyr
