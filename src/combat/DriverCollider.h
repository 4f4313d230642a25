#pragma once
// The driver's seat of a traffic car, on its door-handle trigger: once the player has thrown the
// driver out, it removes the driver's object a little later.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class Animator;

class DriverCollider : public Component {
public:
    static void reflect(TypeBuilder<DriverCollider>& t);

    bool isOut = false;   // the driver has been thrown out; cleared once his removal is set
    Ref<Animator> driver; // the driver character's animator
    float someDelay = 10; // seconds from being thrown out to removal

protected:
    void update() override;
};

} // namespace vyr
