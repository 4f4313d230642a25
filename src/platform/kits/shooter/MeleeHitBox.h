#pragma once
// A fist, foot or blade of a melee weapon: a trigger collider tagged "Ignore Ragdoll" that is
// switched on only while a blow lands. Whoever it touches reads its damage percentage; a
// negative value means "use your default".

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class Collider;

class MeleeHitBox : public Component {
public:
    static void reflect(TypeBuilder<MeleeHitBox>& t);

    float damagePercentage = -1; // points this box deals a blow; negative: the target's default

    // The points a target whose own default is `fallback` takes from this box.
    float damageOr(float fallback) const {
        return damagePercentage < 0 ? fallback : damagePercentage;
    }

    // Switches the box's trigger collider on or off (a blow starts or ends).
    void setActive(bool on);
    bool isActive() const;

protected:
    void awake() override;

private:
    Collider* collider() const;
};

} // namespace vyr
