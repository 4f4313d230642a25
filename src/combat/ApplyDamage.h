#pragma once
// A volume that hurts the player: a street fighter's fist or foot, or any damaging place. When
// the player comes into it, the player's health loses damageAmount and blood shows where they
// stand. A player already inside is not hurt again by a second collider of theirs or by the same
// touch: only coming in again (or the next swing of a switched hit box) hurts once more.

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

#include <vector>

namespace vyr {

class ApplyDamage : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<ApplyDamage>& t);

    float damageAmount = 10; // health points taken at each touch
    TemplateRef bloodeffect; // placed at the player when hurt, removed a second later; may be empty

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

protected:
    void awake() override;
    void onDisable() override;

private:
    // A target touching this volume and how many of its colliders are inside.
    struct Touch {
        const Object* target;
        int colliders;
    };
    // Who a collider tagged "Player" belongs to: its health when it has one, else its object.
    static const Object* targetOf(Collider& other);
    std::vector<Touch>::iterator touchOf(const Object* target);

    std::vector<Touch> touching_; // reserved at wake: a touch adds no memory
};

} // namespace vyr
