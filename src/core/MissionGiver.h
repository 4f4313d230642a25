#pragma once
// What the game manager asks of the mission giver whose mission is offered: whether accepting
// shows the checkpoint counter, where the checkpoint run begins, the count of a kill mission's
// enemies, and switching the giver off once accepted. The mission point (missions/) implements
// it and claims `current` when enabled.

#include "platform/engine/Component.h"
#include "platform/engine/InstanceSlot.h"

namespace vyr {

class MissionGiver : public Component {
public:
    // The live giver: the first enabled while none was live.
    static inline InstanceSlot<MissionGiver> current;

    // Accepting the mission shows the checkpoint counter.
    virtual bool showsCheckpointCounter() const = 0;
    // The first checkpoint of the mission's run; null when it has none.
    virtual GameObject* firstCheckPoint() const = 0;
    // One enemy of a kill mission fewer; returns how many are left.
    virtual int enemyDown() = 0;
    // Hides the visible marker and stops the trigger from reacting.
    virtual void DisableSelf() = 0;
};

} // namespace vyr
