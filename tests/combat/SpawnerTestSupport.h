#pragma once
// A flat test ground with a walkable mesh, a camera looking north (+z) from the origin, the
// population manager and a spawner at the origin, and road nodes placed where a case wants them.
// The spawned members are the small templates of tests/combat/data.

#include "combat/AIContoller.h"
#include "combat/CreateAI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/kits/traffic/PopulationCounter.h"
#include "platform/kits/traffic/RoadNode.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/RenderSystem.h"
#include "support/LogCapture.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::test {

// The population factor is process-wide: a test that sets it puts it back with one of these.
class FactorGuard {
public:
    FactorGuard() = default;
    FactorGuard(const FactorGuard&) = delete;
    FactorGuard& operator=(const FactorGuard&) = delete;
    ~FactorGuard() { PopulationCounter::requestedFactor = 1; }
};

class SpawnerTest : public testing::Test, public PhysicsTestWorld {
protected:
    static constexpr float groundHalf = 300; // the ground runs ±300 m round the origin

    static void SetUpTestSuite();
    SpawnerTest();

    // Wakes the manager with the limits and templates the test has set.
    void wakePopulation();
    // A road node at (x, y, z) on the nodes' layer, its next node a plain marker 20 m east (so
    // only the node itself takes a car); two-way when asked, its previous marker 20 m west.
    RoadNode& node(float x, float z, bool twoWay = false, float y = 0.3f);
    // A static box tagged "Vehicle" at (x, 0.5, z): a car already standing there.
    void standingCar(float x, float z);
    // The live spawned members of this name (cars are renamed by the spawner).
    int live(const std::string& name);
    GameObject* first(const std::string& name);

    LogCapture log;
    NavMesh nav{world};
    RenderSystem render{world};
    GameObject* player = nullptr;
    AIContoller* manager = nullptr;
    CreateAI* spawner = nullptr;
};

} // namespace vyr::test
