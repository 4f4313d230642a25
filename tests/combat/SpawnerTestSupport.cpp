#include "combat/SpawnerTestSupport.h"

#include "game/GameTypes.h"
#include "platform/kits/traffic/Despawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace vyr::test {

void SpawnerTest::SetUpTestSuite() {
    registerGameTypes();
}

SpawnerTest::SpawnerTest() {
    useProjectAssets(VYR_COMBAT_TEST_DATA);
    GameObject& ground = world.createObject("Ground");
    ground.setLayer(world.settings().nameToLayer("Ground"));
    auto* box = ground.addComponent<BoxCollider>();
    box->size = {2 * groundHalf, 1, 2 * groundHalf};
    box->center = {0, -0.5f, 0};
    EXPECT_TRUE(nav.bake()) << nav.lastError();

    GameObject& eye = world.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 1.7f, 0});
    eye.addComponent<Camera>()->farClipPlane = 1000;

    player = &world.createObject("Player");
    GameObject& population = world.createObject("Population Manager", nullptr, false);
    manager = population.addComponent<AIContoller>();
    manager->vehiclesPrefabs = {templateNamed("SpawnCar")};
    manager->humansPrefabs = {templateNamed("SpawnPerson")};
    manager->policeManPrefabs = {templateNamed("SpawnPerson")};
    manager->policeVehiclePrefabs = {templateNamed("SpawnPoliceCar")};
}

void SpawnerTest::wakePopulation() {
    world.release(manager->gameObject());
    manager->player = &player->transform();
    spawner = player->addComponent<CreateAI>();
    spawner->nodeMask = LayerMask(1 << world.settings().nameToLayer(RoadNode::layerName));
}

RoadNode& SpawnerTest::node(float x, float z, bool twoWay, float y) {
    GameObject& o = world.createObject("Node", nullptr, false);
    o.setLayer(world.settings().nameToLayer(RoadNode::layerName));
    o.transform().setPosition({x, y, z});
    auto* n = o.addComponent<RoadNode>();
    n->mode = twoWay ? RoadNode::twoWayMode : "";
    world.release(o);
    GameObject& next = world.createObject("Next Marker");
    next.transform().setPosition({x + 20, y, z});
    n->nextNode = &next.transform();
    GameObject& previous = world.createObject("Previous Marker");
    previous.transform().setPosition({x - 20, y, z});
    if (twoWay)
        n->previousNode = &previous.transform();
    return *n;
}

void SpawnerTest::standingCar(float x, float z) {
    GameObject& o = world.createObject("Standing Car");
    o.setTag("Vehicle");
    o.transform().setPosition({x, 0.5f, z});
    o.addComponent<BoxCollider>()->size = {2, 1, 4};
}

int SpawnerTest::live(const std::string& name) {
    // Every spawned member carries a despawner (the spawner adds one where a template has none).
    std::vector<Despawner*> all;
    world.findObjectsOfType(all, true);
    int n = 0;
    for (const Despawner* d : all)
        n += d->gameObject().name() == name && !d->gameObject().destroyPending();
    return n;
}

GameObject* SpawnerTest::first(const std::string& name) {
    std::vector<Despawner*> all;
    world.findObjectsOfType(all, true);
    for (Despawner* d : all)
        if (d->gameObject().name() == name && !d->gameObject().destroyPending())
            return &d->gameObject();
    return nullptr;
}

} // namespace vyr::test
