// Agents on the crowd: walking around the block to a stop, planning, switching off and on,
// warping, being moved by game code, and the flags that keep the walk off the object.

#include "nav/NavTestSupport.h"
#include "platform/engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vyr::test {
namespace {

// Both points lie level with the block, one on each side and 20 m apart, so a straight walk
// between them is barred and a path has to bend.
constexpr Vector3 West{-10, 0, 0};
constexpr Vector3 East{10, 0, 0};

struct StopCase {
    const char* name;
    float stoppingDistance;
    bool autoBraking;
};

class AgentWalk : public NavWorldTest, public testing::WithParamInterface<StopCase> {};

TEST_P(AgentWalk, GoesAroundTheBlockAndStopsWithinItsStoppingDistance) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.stoppingDistance = GetParam().stoppingDistance;
    agent.autoBraking = GetParam().autoBraking;
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.setDestination(East));
    EXPECT_TRUE(agent.pathPending());
    EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(near(agent.destination(), East));

    world.frame(1.0 / 60.0);
    EXPECT_FALSE(agent.pathPending());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_GT(agent.remainingDistance(), 20.0f);

    Transform& t = agent.transform();
    bool cutCorner = false;
    float fastest = 0;
    runUntil(
        [&] {
            cutCorner = cutCorner || insideBlock(t.position(), 0.3f);
            fastest = std::max(fastest, agent.velocity().magnitude());
            return agent.hasPath() && agent.velocity().magnitude() == 0 &&
                   agent.remainingDistance() <= agent.stoppingDistance + 0.1f;
        },
        15);
    EXPECT_FALSE(cutCorner);
    EXPECT_NEAR(fastest, agent.speed, 0.05f);
    EXPECT_LE(Vector3::distance(t.position(), East),
              agent.stoppingDistance + NavMeshAgent::ArrivalTolerance + 0.05f);
    EXPECT_GE(Vector3::distance(t.position(), East), agent.stoppingDistance - 0.3f);
    EXPECT_TRUE(near(agent.velocity(), Vector3::zero()));
    EXPECT_TRUE(near(agent.desiredVelocity(), Vector3::zero()));
    EXPECT_TRUE(agent.hasPath());

    // And it stays there.
    const Vector3 stop = t.position();
    seconds(1);
    EXPECT_TRUE(near(t.position(), stop, 0.01f));
}

const StopCase stopCases[] = {
    {.name = "AtTheDestination", .stoppingDistance = 0, .autoBraking = true},
    {.name = "ShortOfIt", .stoppingDistance = 2, .autoBraking = true},
    {.name = "ShortOfItWithoutBraking", .stoppingDistance = 2, .autoBraking = false},
};
INSTANTIATE_TEST_SUITE_P(Stops, AgentWalk, testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavWorldTest, TheRemainingDistanceFollowsThePathNotTheStraightLine) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.setDestination(East);
    world.frame(1.0 / 60.0);
    NavMeshPath path;
    ASSERT_TRUE(nav.calculatePath(agent.nextPosition(), East, NavMesh::AllAreas, path));
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        length += Vector3::distance(path.corners[i - 1], path.corners[i]);
    EXPECT_NEAR(agent.remainingDistance(), length, 0.2f);
    EXPECT_GT(agent.remainingDistance(), Vector3::distance(agent.nextPosition(), East) + 0.3f);
    // A second from standing: speeding up at 8 m/s² to 3.5 m/s loses 0.77 m on a full second.
    const float before = agent.remainingDistance();
    seconds(1);
    EXPECT_NEAR(agent.remainingDistance(), before - 2.73f, 0.3f);
}

TEST_F(NavWorldTest, ADestinationFarFromTheMeshIsRefused) {
    NavMeshAgent& agent = spawnAgent(West);
    EXPECT_FALSE(agent.setDestination({0, 20, 0})); // high above the block
    EXPECT_FALSE(agent.setDestination({60, 0, 0})); // past the ground
    EXPECT_FALSE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    // An agent with no path reads 0 here, where one with a pending path reads infinity. A distance
    // of 0 is therefore no proof of arrival unless hasPath is true as well.
    EXPECT_EQ(agent.remainingDistance(), 0);
}

TEST_F(NavWorldTest, AnAgentPlacedOffTheMeshIsNotOnItUntilMovedOntoIt) {
    NavMeshAgent& agent = spawnAgent({60, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination(East));
    seconds(0.1f);
    EXPECT_TRUE(near(agent.transform().position(), {60, 0, 0}));
    agent.transform().setPosition({15, 0, 15});
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination(East));
}

TEST_F(NavWorldTest, ADisabledAgentStandsStillAndResumesFromItsObjectWhenEnabled) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.setDestination(East);
    seconds(0.5f);
    agent.setEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_TRUE(near(agent.velocity(), Vector3::zero()));
    EXPECT_FALSE(agent.setDestination(West));
    EXPECT_FALSE(agent.warp({0, 0, 10}));
    const Vector3 held = agent.transform().position();
    seconds(1);
    EXPECT_TRUE(near(agent.transform().position(), held));

    // Carried elsewhere while switched off: it takes up the walk from there.
    const Vector3 carried{-10, 0, 12};
    agent.transform().setPosition(carried);
    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(near(agent.nextPosition(), carried, 0.2f));
    EXPECT_TRUE(near(agent.destination(), East));
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(Vector3::distance(agent.transform().position(), carried), 0.2f);
    runUntil([&] { return agent.hasPath() && agent.velocity().magnitude() == 0; }, 15);
    EXPECT_LT(Vector3::distance(agent.transform().position(), East), 0.2f);
}

TEST_F(NavWorldTest, AWarpMovesTheAgentAtOnceAndKeepsItsDestination) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.setDestination(East);
    seconds(0.5f);
    ASSERT_TRUE(agent.warp({8, 1, 8}));
    EXPECT_TRUE(near(agent.transform().position(), {8, 0, 8}, CellHeightTolerance));
    EXPECT_TRUE(near(agent.velocity(), Vector3::zero()));
    EXPECT_TRUE(near(agent.destination(), East));
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(agent.remainingDistance(), 8.5f);
}

TEST_F(NavWorldTest, AWarpOffTheMeshFailsAndLeavesTheAgentWhereItWas) {
    NavMeshAgent& agent = spawnAgent(West);
    const Vector3 before = agent.transform().position();
    // A refused warp has no side effects: the agent stays on the mesh at its old place.
    EXPECT_FALSE(agent.warp({60, 0, 0}));
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(near(agent.transform().position(), before));
}

TEST_F(NavWorldTest, ResetPathBringsTheAgentToAStop) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.setDestination({-10, 0, 15});
    seconds(1);
    ASSERT_GT(agent.velocity().magnitude(), 1);
    agent.resetPath();
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);
    seconds(1.5f);
    EXPECT_TRUE(near(agent.velocity(), Vector3::zero(), 0.01f));
    const Vector3 stop = agent.transform().position();
    seconds(0.5f);
    EXPECT_TRUE(near(agent.transform().position(), stop, 0.01f));
}

TEST_F(NavWorldTest, AStoppedAgentKeepsItsPathAndGoesOnWhenReleased) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.setDestination({-10, 0, 15});
    seconds(1);
    agent.isStopped = true;
    seconds(1.5f);
    EXPECT_TRUE(near(agent.velocity(), Vector3::zero(), 0.01f));
    EXPECT_TRUE(agent.hasPath());
    const float left = agent.remainingDistance();
    agent.isStopped = false;
    seconds(1);
    EXPECT_LT(agent.remainingDistance(), left - 1);
}

TEST_F(NavWorldTest, GameCodeMovingTheObjectMovesTheAgent) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.setDestination(East);
    seconds(0.5f);
    agent.transform().setPosition({10, 0, 12});
    world.frame(1.0 / 60.0);
    EXPECT_LT(Vector3::distance(agent.nextPosition(), {10, 0, 12}), 0.2f);
    EXPECT_LT(agent.remainingDistance(), 12.5f);
}

TEST_F(NavWorldTest, WithoutUpdatePositionOnlyTheWalkMoves) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.updatePosition = false;
    agent.setDestination({-10, 0, 15});
    seconds(1);
    EXPECT_TRUE(near(agent.transform().position(), West));
    EXPECT_GT(agent.nextPosition().z, 2);
}

TEST_F(NavWorldTest, UpdateRotationTurnsTheObjectTowardItsMotion) {
    NavMeshAgent& turning = spawnAgent(West, "Turning");
    NavMeshAgent& fixed = spawnAgent({-15, 0, -10}, "Fixed");
    fixed.updateRotation = false;
    turning.setDestination({-10, 0, 15}); // straight ahead along +z...
    fixed.setDestination({-15, 0, 10});
    turning.transform().setRotation(Quaternion::euler(0, 90, 0)); // ...while facing +x
    seconds(0.25f);
    // 120 degrees a second: not yet round after a quarter second.
    const float early = Vector3::angle(turning.transform().forward(), Vector3::forward());
    EXPECT_GT(early, 45);
    EXPECT_LT(early, 80);
    seconds(1);
    EXPECT_LT(Vector3::angle(turning.transform().forward(), Vector3::forward()), 2);
    EXPECT_TRUE(sameRotation(fixed.transform().rotation(), Quaternion::identity()));
}

TEST_F(NavWorldTest, NothingWalksWhileTimeStands) {
    NavMeshAgent& agent = spawnAgent(West);
    agent.setDestination(East);
    world.time().setTimeScale(0);
    seconds(1);
    EXPECT_TRUE(near(agent.transform().position(), West, CellHeightTolerance));
    EXPECT_TRUE(agent.pathPending());
    world.time().setTimeScale(1);
    seconds(1);
    EXPECT_GT(Vector3::distance(agent.transform().position(), West), 2);
}

TEST_F(NavWorldTest, AgentsSteerAroundEachOther) {
    // The two swap places along z = 10, a line clear of the block, so they meet head on and only
    // steering around each other can keep them apart.
    NavMeshAgent& a = spawnAgent({-10, 0, 10}, "A");
    NavMeshAgent& b = spawnAgent({10, 0, 10}, "B");
    a.setDestination({10, 0, 10});
    b.setDestination({-10, 0, 10});
    float closest = INFINITY;
    runUntil(
        [&] {
            // The smallest gap is kept along the way, since the end positions are 18 m or more
            // apart even if the agents walked through each other.
            closest = std::min(
                closest, Vector3::distance(a.transform().position(), b.transform().position()));
            return a.transform().position().x > 9 && b.transform().position().x < -9;
        },
        20);
    // Touching agents are the sum of their radii apart; up to 0.2 m of overlap is tolerated.
    EXPECT_GT(closest, a.radius + b.radius - 0.2f);
    EXPECT_GT(a.transform().position().x, 9);
    EXPECT_LT(b.transform().position().x, -9);
}

TEST_F(NavWorldTest, TheCrowdGrowsPastItsFirstCapacity) {
    const int first = nav.crowd().capacity();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < first + 10; ++i)
        agents.push_back(&spawnAgent({-18.0f + float(i % 36), 0, -18.0f + float(i / 36) * 2}));
    EXPECT_GT(nav.crowd().capacity(), first);
    EXPECT_EQ(nav.crowd().agentCount(), first + 10);
    for (NavMeshAgent* agent : agents)
        ASSERT_TRUE(agent->isOnNavMesh());
    // The last one stands in the front row, with open ground ahead.
    NavMeshAgent& last = *agents.back();
    const float start = last.transform().position().z;
    ASSERT_TRUE(last.setDestination({last.transform().position().x, 0, 18}));
    seconds(1);
    EXPECT_GT(last.transform().position().z, start + 2);
}

// The crowd has a fixed number of query filters, one per area mask in use; agents with masks
// past that walk every area instead of failing to join.
TEST_F(NavWorldTest, MoreAreaMasksThanTheCrowdHasFiltersStillWalk) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        // Joins when its object comes alive, with a mask of its own that includes plain ground.
        GameObject& o = world.createObject("Walker");
        o.setActive(false);
        o.transform().setPosition({-18.0f + float(i) * 1.5f, 0, -15});
        NavMeshAgent& agent = *o.addComponent<NavMeshAgent>();
        agent.areaMask = 1 | ((i + 1) << 1);
        o.setActive(true);
        agents.push_back(&agent);
    }
    for (NavMeshAgent* agent : agents)
        ASSERT_TRUE(agent->isOnNavMesh());
    NavMeshAgent& last = *agents.back();
    const float start = last.transform().position().z;
    ASSERT_TRUE(last.setDestination({last.transform().position().x, 0, -10}));
    seconds(1);
    EXPECT_GT(last.transform().position().z, start + 2);
}

TEST(NavMeshAgentSetUp, AgentsAwakeBeforeTheServiceOrTheBakeJoinWhenTheMeshIsThere) {
    World world;
    GameObject& early = world.createObject("Early");
    early.transform().setPosition({5, 0, 5});
    // Added while the world has no NavMesh at all, whereas the second agent below finds the
    // service but no mesh in it.
    NavMeshAgent& beforeService = *early.addComponent<NavMeshAgent>();
    NavMesh nav(world);
    GameObject& late = world.createObject("Late");
    late.transform().setPosition({-5, 0, 5});
    NavMeshAgent& beforeBake = *late.addComponent<NavMeshAgent>();
    EXPECT_FALSE(beforeService.isOnNavMesh());
    EXPECT_FALSE(beforeBake.isOnNavMesh());
    // The bake alone has to bring both agents in; no frame runs between it and the checks.
    ASSERT_TRUE(nav.bake(groundWithBlock(), NavMeshBuildSettings{}));
    EXPECT_TRUE(beforeService.isOnNavMesh());
    EXPECT_TRUE(beforeBake.isOnNavMesh());
    EXPECT_EQ(nav.crowd().agentCount(), 2);
}

TEST(NavMeshAgentSetUp, AgentsOutliveTheService) {
    World world;
    auto nav = std::make_unique<NavMesh>(world);
    ASSERT_TRUE(nav->bake(groundWithBlock(), NavMeshBuildSettings{}));
    GameObject& o = world.createObject("Walker");
    o.transform().setPosition(West);
    NavMeshAgent& agent = *o.addComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.isOnNavMesh());
    // Destroys the service while its agent lives on. The agent has to let go of the crowd here,
    // because the frames and the destroy below still run its code after the crowd is gone.
    nav.reset();
    EXPECT_EQ(world.services().get<NavMesh>(), nullptr);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination(East));
    world.frame(1.0 / 60.0);
    world.destroy(o);
    world.frame(1.0 / 60.0);
}

} // namespace
} // namespace vyr::test
