// Baking the running scene from its physics colliders: which colliders are ground, which only
// stand in the way and which are left out, the scene's NavMeshSettings, and the bake that follows
// a scene load.

#include "nav/NavTestSupport.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace vyr::test {
namespace {

// Ground is created on layer 0, so a mask of layer 0 alone keeps it baked while shutting out a
// prop on this layer.
constexpr int PropLayer = 8; // a layer the settings keep off the walkable list

class SceneBake : public testing::Test, public PhysicsTestWorld {
protected:
    // The object gets a collider and no RigidBody, so it counts as standing scenery. The size is
    // the full extent around the center: a ground 1 m thick centered at y = -0.5 has its top at 0.
    GameObject& box(const std::string& name, Vector3 center, Vector3 size, int layer = 0) {
        GameObject& o = world.createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(center);
        o.addComponent<BoxCollider>()->size = size;
        return o;
    }
    // Ground top at y = 0, 40 m square, and the 6 m block of the soup tests on top of it.
    void groundAndBlock() {
        box("Ground", {0, -0.5f, 0}, {2 * GroundHalf, 1, 2 * GroundHalf});
        box("Block", {0, 1.5f, 0}, {2 * BlockHalf, 3, 2 * BlockHalf});
    }
    NavMeshSettings& settings() {
        return *world.createObject("Navigation").addComponent<NavMeshSettings>();
    }
    // Asks whether there is mesh within the given distance of p, not whether p itself lies on it.
    // A point just past an edge therefore still passes, and the checks below choose their points
    // with that reach in mind.
    bool walkable(Vector3 p, float within = 0.3f) {
        NavMeshHit hit;
        return nav.samplePosition(p, hit, within, NavMesh::AllAreas);
    }

    NavMesh nav{world};
};

// Together the two points beside the block bracket the cut. At x = -3.6 there is mesh within 0.3,
// while at x = -3.1 there is none, so the edge lies more than 0.4 m from the block's face. The
// search from the middle reaches 2 m, too short for both the ground outside and the block's top at
// y = 3.
TEST_F(SceneBake, GroundIsWalkableAndAStandingBoxIsCutOutOfIt) {
    groundAndBlock();
    ASSERT_TRUE(nav.bake()) << nav.lastError();
    EXPECT_TRUE(walkable({10, 0, 10}));
    EXPECT_TRUE(walkable({-BlockHalf - 0.6f, 0, 0}));
    EXPECT_FALSE(walkable({0, 0, 0}, 2));
    EXPECT_FALSE(walkable({-BlockHalf - 0.1f, 0, 0}));
}

// The straight line from x = -10 to x = 10 runs through the block, so the agent can arrive without
// cutting the corner only by a detour.
TEST_F(SceneBake, AnAgentWalksAroundTheBlockToItsDestination) {
    groundAndBlock();
    ASSERT_TRUE(nav.bake()) << nav.lastError();
    GameObject& walker = world.createObject("Walker");
    walker.transform().setPosition({-10, 0, 0});
    NavMeshAgent& agent = *walker.addComponent<NavMeshAgent>();
    agent.stoppingDistance = 1;
    ASSERT_TRUE(agent.setDestination({10, 0, 0}));
    bool cutCorner = false;
    // At most 15 s of frames; an agent that never settles falls through to the checks below
    // instead of hanging the test.
    for (int frame = 0; frame < 15 * 60; ++frame) {
        world.frame(1.0 / 60.0);
        // The flag latches, so one frame inside the grown footprint fails the test even if the
        // walker comes out again.
        cutCorner = cutCorner || insideBlock(walker.transform().position(), 0.3f);
        // An agent still waiting for its path also stands still, so zero velocity counts as
        // arrival only once no path is pending.
        if (!agent.pathPending() && agent.velocity().magnitude() == 0)
            break;
    }
    EXPECT_FALSE(cutCorner);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_LE(agent.remainingDistance(), agent.stoppingDistance + 0.1f);
    // The walker has to halt about 1 m short, at its stopping distance, and not on the destination
    // itself.
    EXPECT_NEAR(Vector3::distance(walker.transform().position(), {10, 0, 0}), 1, 0.15f);
}

struct LayerCase {
    const char* name;
    bool walkableLayer; // the prop's layer is on the walkable list
    bool obstacleLayer; // ... on the obstacle list
    bool onTop;         // its top is walkable
    bool groundBeside;  // the ground right beside it is walkable
};

class SceneBakeLayers : public SceneBake, public testing::WithParamInterface<LayerCase> {};

// The container covers -3..3 on x and z and is 2 m high, so its top is sampled at y = 2. The point
// at x = 3.2 is 0.2 m from its side: mesh turns up there only if the container cut nothing out of
// the ground.
TEST_P(SceneBakeLayers, DecideWhetherAColliderIsGroundObstacleOrLeftOut) {
    const LayerCase& c = GetParam();
    box("Ground", {0, -0.5f, 0}, {2 * GroundHalf, 1, 2 * GroundHalf});
    box("Container", {0, 1, 0}, {6, 2, 6}, PropLayer);
    NavMeshSettings& s = settings();
    // Both masks keep layer 0 in every case, so the ground stays walkable and the prop's layer is
    // the one thing that varies.
    s.walkableLayers = c.walkableLayer ? LayerMask::everything() : LayerMask::layer(0);
    s.obstacleLayers = c.obstacleLayer ? LayerMask::everything() : LayerMask::layer(0);
    ASSERT_TRUE(nav.bake()) << nav.lastError();
    EXPECT_EQ(walkable({0, 2, 0}), c.onTop);
    EXPECT_EQ(walkable({3.2f, 0, 0}), c.groundBeside);
    EXPECT_TRUE(walkable({10, 0, 10}));
}

const LayerCase layerCases[] = {
    {.name = "Walkable",
     .walkableLayer = true,
     .obstacleLayer = true,
     .onTop = true,
     .groundBeside = false},
    {.name = "OnlyAnObstacle",
     .walkableLayer = false,
     .obstacleLayer = true,
     .onTop = false,
     .groundBeside = false},
    {.name = "LeftOut",
     .walkableLayer = false,
     .obstacleLayer = false,
     .onTop = false,
     .groundBeside = true},
};
// The case name becomes the test's suffix, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layers, SceneBakeLayers, testing::ValuesIn(layerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both samples lie at ground level in the middle of a 6 m footprint. If the box above were baked,
// the nearest ground would be at least 3 m away, far outside the 0.3 m reach.
TEST_F(SceneBake, TriggersAndMovingBodiesAreNotBaked) {
    box("Ground", {0, -0.5f, 0}, {2 * GroundHalf, 1, 2 * GroundHalf});
    box("Zone", {10, 1, 0}, {6, 2, 6}).getComponent<BoxCollider>()->isTrigger = true;
    box("Crate", {-10, 1, 0}, {6, 2, 6}).addComponent<RigidBody>();
    ASSERT_TRUE(nav.bake()) << nav.lastError();
    EXPECT_TRUE(walkable({10, 0, 0}));
    EXPECT_TRUE(walkable({-10, 0, 0}));
}

// With a radius of 2 the mesh should end near x = 18. The point at 18.5 is then about 0.5 m off
// it, out of reach, and the one at 17.5 is on it.
TEST_F(SceneBake, TheScenesSettingsShapeTheMesh) {
    box("Ground", {0, -0.5f, 0}, {2 * GroundHalf, 1, 2 * GroundHalf});
    settings().agentRadius = 2;
    ASSERT_TRUE(nav.bake()) << nav.lastError();
    EXPECT_EQ(nav.settings().agentRadius, 2);
    EXPECT_FALSE(walkable({GroundHalf - 1.5f, 0, 0}));
    EXPECT_TRUE(walkable({GroundHalf - 2.5f, 0, 0}));
}

// The first bake runs without a settings object and gives the mesh that must survive. The refused
// bake names the offending field in its error, and once the value is valid again a bake started
// from the component reaches the same navigation service.
TEST_F(SceneBake, BadSceneSettingsKeepTheMeshThereWas) {
    box("Ground", {0, -0.5f, 0}, {2 * GroundHalf, 1, 2 * GroundHalf});
    ASSERT_TRUE(nav.bake()) << nav.lastError();
    NavMeshSettings& s = settings();
    s.cellSize = 0;
    EXPECT_FALSE(nav.bake());
    EXPECT_NE(nav.lastError().find("cellSize"), std::string::npos);
    EXPECT_TRUE(walkable({10, 0, 10}));
    s.cellSize = 0.25f;
    s.agentRadius = 3;
    s.bake(); // the console's way
    EXPECT_EQ(nav.settings().agentRadius, 3);
}

// Uses no fixture, because the fixture would bring a PhysicsWorld along.
TEST(SceneBakeWithoutPhysics, FailsAndSaysWhy) {
    World world;
    NavMesh nav(world);
    EXPECT_FALSE(nav.bake());
    EXPECT_NE(nav.lastError().find("no physics service"), std::string::npos);
    EXPECT_FALSE(nav.hasMesh());
}

// A scratch asset folder with a build list of two scenes.
class SceneFiles {
public:
    // The process id keeps parallel test runs apart and the serial keeps instances within one
    // process apart. Anything left under the same name by an earlier process is cleared first.
    SceneFiles() {
        static std::atomic<int> serial{0};
        root_ = std::filesystem::temp_directory_path() /
                ("vyr-nav-tests-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
    }
    ~SceneFiles() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::filesystem::remove_all(root_, ignored);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader opens it. The parent folder must exist already, and the constructor makes just
    // "scenes".
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

TEST_F(SceneBake, ASceneIsBakedOnceItHasLoadedAndItsAgentsStandOnIt) {
    // The registry is shared by the whole process, so the static keeps a repeated run of this test
    // from registering the types again.
    static const bool registered = [] {
        registerPhysicsTypes(TypeRegistry::global());
        registerNavTypes(TypeRegistry::global());
        return true;
    }();
    (void)registered;
    SceneFiles files;
    files.write("build.json", R"({"scenes": [{"name": "Streets", "file": "scenes/Streets.json"},
                                             {"name": "Menu", "file": "scenes/Menu.json"}]})");
    files.write("scenes/Streets.json", R"({"name": "Streets", "objects": [
        {"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": 1}]},
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
        {"name": "Walker", "position": [5, 0, 5],
         "components": [{"type": "NavMeshAgent", "speed": 2, "stoppingDistance": 0.5}]}
    ]})");
    files.write("scenes/Menu.json", R"({"name": "Menu", "objects": [{"name": "Title"}]})");
    world.scenes().setAssetRoot(files.root());
    std::string error;
    ASSERT_TRUE(world.scenes().loadBuildList(files.root() / "build.json", error)) << error;

    int bakes = 0;
    // Subscribed before the first load, so that the bake made during it is counted.
    nav.baked.subscribe([&] { ++bakes; });
    // No frame runs between this call and the checks, so the bake and the agent's placement on the
    // mesh must both be finished when it returns.
    ASSERT_TRUE(world.scenes().loadSceneNow("Streets", error)) << error;
    EXPECT_EQ(bakes, 1);
    EXPECT_TRUE(nav.hasMesh());
    EXPECT_EQ(nav.settings().agentRadius, 1);
    auto* agent = world.find("Walker")->getComponent<NavMeshAgent>();
    EXPECT_EQ(agent->speed, 2);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->setDestination({-5, 0, -5}));

    // The next scene has no ground: its bake leaves nothing walkable.
    ASSERT_TRUE(world.scenes().loadSceneNow("Menu", error)) << error;
    // The event fires for an empty result too, and the walker has left the crowd along with its
    // scene.
    EXPECT_EQ(bakes, 2);
    EXPECT_EQ(nav.polygonCount(), 0);
    EXPECT_EQ(nav.crowd().agentCount(), 0);
}

} // namespace
} // namespace vyr::test
