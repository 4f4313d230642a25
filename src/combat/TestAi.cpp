#include "combat/TestAi.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/nav/NavMeshAgent.h"

namespace vyr {

void TestAi::reflect(TypeBuilder<TestAi>& t) {
    t.field("agent", &TestAi::agent).field("player", &TestAi::player);
}

void TestAi::onEnable() {
    if (!agent)
        agent = Ref<NavMeshAgent>(getComponent<NavMeshAgent>());
    player = Ref<GameObject>(world().findWithTag("Player"));
}

void TestAi::update() {
    NavMeshAgent* a = agent.get();
    GameObject* p = player.get();
    if (a && p)
        a->setDestination(p->transform().position());
}

} // namespace vyr
