#include "combat/PeopleTestSupport.h"

#include "combat/AICharacterControl.h"
#include "combat/AIContoller.h"
#include "core/CustomGameManager.h"
#include "core/GameConfiguration.h"
#include "game/GameTypes.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/World.h"
#include "platform/kits/shooter/MeleeHitBox.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace vyr::test {

PeopleTest::PeopleTest() {
    registerGameTypes();
    useProjectAssets();
    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->size = {80, 1, 80};
    EXPECT_TRUE(nav.bake()) << nav.lastError();

    GameObject& people = world.createObject("Population Manager", nullptr, false);
    population = people.addComponent<AIContoller>();
    population->currentHumans = humansAtStart;
    world.release(people);

    // A free mode: the manager neither plays a mission nor a tutorial step here.
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameMode, 1);
    GameObject& game = world.createObject("Game Manager", nullptr, false);
    manager = game.addComponent<CustomGameManager>();
    manager->fallMoney = templateNamed("MoneyPickup");
    world.release(game);
    frames(1);
}

PeopleTest::~PeopleTest() = default;

GameObject* PeopleTest::place(const std::string& templateName, Vector3 position, float yaw) {
    std::string error;
    const Template* t = world.scenes().templates().get(templateName, error);
    EXPECT_NE(t, nullptr) << error;
    return t ? world.instantiate(*t, position, Quaternion::euler(0, yaw, 0)) : nullptr;
}

AICharacterControl& PeopleTest::standingPedestrian(Vector3 position, float yaw) {
    GameObject* walker = place("Pedestrian", position, yaw);
    EXPECT_NE(walker, nullptr);
    walker->getComponent<NavMeshAgent>()->isStopped = true;
    frames(1);
    return *walker->getComponent<AICharacterControl>();
}

MeleeHitBox& PeopleTest::fist(float damagePercentage) {
    GameObject& o = world.createObject("Fist", nullptr, false);
    o.setTag("Ignore Ragdoll");
    auto* sphere = o.addComponent<SphereCollider>();
    sphere->radius = 0.3f;
    sphere->isTrigger = true;
    auto* box = o.addComponent<MeleeHitBox>();
    box->damagePercentage = damagePercentage;
    world.release(o);
    return *box;
}

void PeopleTest::blow(MeleeHitBox& box, const GameObject& target) {
    const Transform& t = target.transform();
    box.transform().setPosition(t.position() + Vector3::up() * 1.2f + t.forward() * 0.3f);
    box.setActive(true);
    steps(1);
    box.setActive(false);
    steps(1);
}

GameObject& PeopleTest::car(Vector3 position, Vector3 velocity) {
    GameObject& o = world.createObject("Car", nullptr, false);
    o.setTag("Vehicle");
    o.transform().setPosition(position);
    auto* body = o.addComponent<RigidBody>();
    body->mass = 1200;
    body->useGravity = false;
    body->drag = 0;
    body->angularDrag = 0;
    o.addComponent<BoxCollider>()->size = {1.8f, 1, 1};
    world.release(o);
    body->setVelocity(velocity);
    return o;
}

std::vector<GameObject*> PeopleTest::named(const std::string& prefix) const {
    std::vector<GameObject*> found;
    world.forEachObject(
        [&](GameObject& o) {
            if (o.name().rfind(prefix, 0) == 0)
                found.push_back(&o);
        },
        false);
    return found;
}

} // namespace vyr::test
