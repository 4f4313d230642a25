/*
 * Loads the project's own templates and checks that they work once placed in a world. SetUp
 * registers the component types, loads the project settings and sets the asset root; place() then
 * fetches a template by name and instantiates it. One group of tests runs the demo loop, with its
 * car, seated driver and road nodes, and a table of cases drops each vehicle on plain ground and
 * drives it off by its pedal.
 */
#include "kits/traffic/TrafficTestSupport.h"

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioTypes.h"
#include "platform/engine/ProjectSettings.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/kits/traffic/TrafficKitTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/RenderTypes.h"

#include <memory>
#include <set>
#include <string>

namespace vyr::test {
namespace {

// The registry is global and outlives each test, while SetUp runs for every one; the static
// initialiser makes the registration happen a single time per process.
void registerTypesOnce() {
    static const bool done = [] {
        TypeRegistry& r = TypeRegistry::global();
        registerPhysicsTypes(r);
        registerRenderTypes(r);
        registerAudioTypes(r);
        registerAnimTypes(r);
        registerTrafficKitTypes(r);
        return true;
    }();
    (void)done;
}

// The game's own templates, with the project's tags, layers and layer matrix.
class TrafficTemplates : public TrafficTest {
protected:
    void SetUp() override {
        // Types, settings and asset root all have to be in place before the first place() call. A
        // failed settings load ends SetUp at the assertion, and the test body is then not run.
        registerTypesOnce();
        std::string error;
        ASSERT_TRUE(world.settings().load(std::string(VYR_TEST_ASSETS) + "/project.json", error))
            << error;
        world.scenes().setAssetRoot(VYR_TEST_ASSETS);
        animation = std::make_unique<AnimationSystem>(world);
    }
    GameObject* place(const std::string& name, Vector3 position, float yaw = 0) {
        std::string error;
        const Template* t = world.scenes().templates().get(name, error);
        // A template that cannot be fetched is recorded as a failure with its error text, and null
        // is returned; callers assert on the result before using it.
        EXPECT_NE(t, nullptr) << error;
        return t ? world.instantiate(*t, position, Quaternion::euler(0, yaw, 0)) : nullptr;
    }
    std::unique_ptr<AnimationSystem> animation;
};

TEST_F(TrafficTemplates, TheDemoLoopsCarDrivesRoundAllItsNodes) {
    // Wherever a scene puts it.
    GameObject* loop = place("TrafficDemoLoop", {40, 2, -25}, 30);
    ASSERT_NE(loop, nullptr);
    GameObject* carObject = world.find("TrafficDemoLoop/Traffic Car");
    ASSERT_NE(carObject, nullptr);
    auto* driver = carObject->getComponent<TrafficDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->vehicleStatus, VehicleStatus::AI);
    // The layer number comes from the loaded project settings by name, so the check follows the
    // project's layer table instead of a fixed index.
    const int nodeLayer = world.settings().nameToLayer(RoadNode::layerName);
    for (Transform* n : world.find("TrafficDemoLoop/Nodes")->transform().children())
        EXPECT_EQ(n->gameObject().layer(), nodeLayer) << n->gameObject().name();

    std::set<Transform*> visited;
    for (int s = 0; s < int(60 / world.time().fixedDeltaTime()); ++s) {
        steps(1);
        // The set is filled after every step, so the node the car starts from counts without a
        // second visit. A null currentNode would add an entry of its own and also break the exact
        // count of 8.
        visited.insert(driver->currentNode.get());
    }
    EXPECT_EQ(visited.size(), 8u);
    EXPECT_GT(carObject->transform().up().y, 0.95f);
    auto* seated =
        world.find("TrafficDemoLoop/Traffic Car/Driver Point/Driver")->getComponent<Animator>();
    ASSERT_NE(seated, nullptr);
    EXPECT_EQ(seated->currentStateName(), "Drive") << "the driver character sits driving";
}

TEST_F(TrafficTemplates, RoadNodesAreFoundByASphereOverlapButBlockNothing) {
    place("TrafficDemoLoop", {0, 0, 0});
    steps(1);
    std::vector<Collider*> found;
    // Triggers are asked for explicitly, so the node markers are found even though they block
    // nothing.
    physics.overlapSphere({0, 0, 0}, 300, found, LayerMask::everything(),
                          PhysicsWorld::QueryTriggers::Collide);
    // The sphere also takes in other colliders, such as the road, so only those whose object
    // carries a RoadNode add 1. Colliders are counted, not objects: a node with two would count
    // twice.
    int nodes = 0;
    for (Collider* c : found)
        nodes += c->gameObject().getComponent<RoadNode>() != nullptr;
    EXPECT_EQ(nodes, 8);

    // A ray straight down from a node reaches the road, not the node's own marker.
    RaycastHit hit;
    const Vector3 node = world.find("TrafficDemoLoop/Nodes/Node 3")->transform().position();
    ASSERT_TRUE(physics.raycast(node, Vector3::down(), 10, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Road Surface");
}

struct VehicleCase {
    const char* name;
    const char* templateName;
    bool bike;
};

const VehicleCase vehicleCases[] = {
    {.name = "TrafficCar", .templateName = "TrafficCar", .bike = false},
    {.name = "PoliceCar", .templateName = "PoliceCar", .bike = false},
    {.name = "Tank", .templateName = "Tank", .bike = false},
    {.name = "Bike", .templateName = "Bike", .bike = true},
};

// Runs with the project's settings from TrafficTemplates but on the plain ground from TrafficTest,
// so that the vehicle is the only thing taken from a template.
class VehicleTemplate : public TrafficTemplates, public testing::WithParamInterface<VehicleCase> {};

TEST_P(VehicleTemplate, StandsOnItsWheelsAndDrivesOffWhenThePedalIsHeld) {
    ground();
    // Placed 1 m above the ground's top face; the two seconds below let the vehicle drop and
    // settle before the wheels are checked.
    GameObject* v = place(GetParam().templateName, {0, 1.0f, 0});
    ASSERT_NE(v, nullptr);
    auto* driver = v->getComponent<TrafficDriver>();
    ASSERT_NE(driver, nullptr);
    driver->vehicleStatus = VehicleStatus::EmptyOff; // the controls stay as the test sets them
    seconds(2);
    VehicleController* controller = v->getComponent<VehicleController>();
    ASSERT_NE(controller, nullptr);
    for (const auto& w : controller->frontWheels)
        EXPECT_TRUE(w && w->isGrounded());
    for (const auto& w : controller->backWheels)
        EXPECT_TRUE(w && w->isGrounded());
    controller->accelerator = 0.6f;
    seconds(5);
    EXPECT_GT(v->transform().position().z, 10);
    EXPECT_GT(v->transform().up().y, 0.9f) << "upright";
    // The bike flag of the case guards the cast; the other vehicles need not have a
    // BikeController.
    if (GetParam().bike) {
        EXPECT_FALSE(static_cast<BikeController*>(controller)->crashed);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, VehicleTemplate, testing::ValuesIn(vehicleCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
