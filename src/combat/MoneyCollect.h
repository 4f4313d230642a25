#pragma once
// The money a dead pedestrian or enemy leaves on the street: a spinning note the player walks
// into for 40 of city cash, shown at once on the HUD's cash counter.

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/physics/CollisionListener.h"

namespace vyr {

class MoneyCollect : public Component, public CollisionListener {
public:
    static void reflect(TypeBuilder<MoneyCollect>& t);

    // City cash one pick-up is worth.
    static constexpr int amount = 40;
    // Degrees per second the note turns about the vertical, so it catches the eye.
    static constexpr float spinSpeed = 90;

    void onTriggerEnter(Collider& other) override;

protected:
    void update() override;
};

} // namespace vyr
