#include "platform/kits/shooter/MeleeHitBox.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace vyr {

void MeleeHitBox::reflect(TypeBuilder<MeleeHitBox>& t) {
    t.field("damagePercentage", &MeleeHitBox::damagePercentage);
}

Collider* MeleeHitBox::collider() const {
    return getComponent<Collider>();
}

void MeleeHitBox::awake() {
    // A hit box only hurts during a blow: it starts switched off whatever the scene says.
    setActive(false);
}

void MeleeHitBox::setActive(bool on) {
    if (Collider* c = collider())
        c->setEnabled(on);
}

bool MeleeHitBox::isActive() const {
    const Collider* c = collider();
    return c && c->enabled();
}

} // namespace vyr
