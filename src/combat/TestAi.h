#pragma once
// The simplest chaser, for trying the navigation out in a scene: every frame it sends its agent
// to where the player stands.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace vyr {

class NavMeshAgent;

class TestAi : public Component {
public:
    static void reflect(TypeBuilder<TestAi>& t);

    Ref<NavMeshAgent> agent; // on the same object
    Ref<GameObject> player;  // the object tagged "Player", taken when enabled

protected:
    void onEnable() override;
    void update() override;
};

} // namespace vyr
