#include "combat/FightTestWorld.h"

#include "game/GameTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

#include <stdexcept>

namespace vyr::test {
namespace {

// The street fighter the city spawns, fists and all.
constexpr const char* fighterTemplate = "StreetFighter";

} // namespace

FightTest::FightTest() {
    registerGameTypes();
    useProjectAssets();

    GameObject& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>()->size = {200, 1, 200};
}

GameObject& FightTest::place(const std::string& templateName, Vector3 feet, float yaw) {
    std::string error;
    const Template* t = world.scenes().templates().get(templateName, error);
    GameObject* o = t ? world.instantiate(*t, feet, Quaternion::euler(0, yaw, 0)) : nullptr;
    if (!o)
        throw std::runtime_error("cannot place " + templateName + ": " + error);
    return *o;
}

GameObject& FightTest::fighter() {
    return place(fighterTemplate, {0, 0.02f, 0});
}

GameObject& FightTest::playerInFront(float distance) {
    // Facing the fighter, as a player squaring up to it.
    return place("ShooterPlayer", {0, 0.02f, distance}, 180);
}

bool FightTest::hitColliderOn(GameObject& fighter, const std::string& child) {
    Transform* part = fighter.transform().find(child);
    const Collider* c = part ? part->gameObject().getComponent<Collider>() : nullptr;
    if (!c)
        throw std::runtime_error("the fighter has no hit collider " + child);
    return c->enabled();
}

long FightTest::swingsStarted() const {
    return captured.count("Enable Left Hand Collider") +
           captured.count("Enable Right Hand Collider") +
           captured.count("Enable leg Hand Collider");
}

long FightTest::swingsEnded() const {
    return captured.count("Disable Left Hand Collider") +
           captured.count("Disable Right Hand Collider") + captured.count("Disable Leg Collider");
}

} // namespace vyr::test
