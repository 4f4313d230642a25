#pragma once
// What the game manager asks of the on-screen pointer that shows the player where to go next:
// point it at a target, shown, or hide it. The target locator (missions/) implements it and
// takes `current` when it starts.

#include "platform/engine/Component.h"
#include "platform/engine/InstanceSlot.h"

namespace vyr {

class World;

class TargetPointer : public Component {
public:
    // The city's one pointer: the last to start.
    static inline InstanceSlot<TargetPointer> current;
    // The current pointer or, before any has started (a scene's first Start may run ahead of
    // the pointer's), the scene's first; null when the scene has none.
    static TargetPointer* find(const World& world);

    // Stores the target; the pointer is visible exactly when `show`. (null, false) hides it.
    virtual void setTarget(Transform* t, bool show) = 0;
};

} // namespace vyr
