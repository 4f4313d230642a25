/*
 * Drives cars along chains of road nodes and checks their route, lane and stopping. Each test lays
 * the ground, creates and links the nodes if it needs a road, places a car and gives its driver a
 * current and a next node before the first step. The driver then works the controls while the test
 * steps the clock and measures the car's position. Lane sides and obstacles are tables of cases
 * run through one test body each; the last test leaves the driver without nodes.
 */
#include "kits/traffic/TrafficTestSupport.h"

#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <set>

namespace vyr::test {
namespace {

// Signed distance of p to the right of the level line from a toward b.
float rightOf(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 d = b - a;
    d.y = 0;
    d = d.normalized();
    // A quarter turn on the ground plane: heading +z, (0, 0, 1), gives right (1, 0, 0). On the
    // west side the car heads along -z, right becomes (-1, 0, 0), and a car at x = -22 beside the
    // line x = -20 again measures +2.
    const Vector3 right{d.z, 0, -d.x};
    Vector3 off = p - a;
    off.y = 0;
    return Vector3::dot(off, right);
}

TEST_F(TrafficTest, ACarDrivesRoundALoopOfNodesKeepingToItsLane) {
    ground();
    // A rectangle with its corners cut, driven along the next links.
    const Vector3 corners[8] = {{-10, 0, -30}, {10, 0, -30}, {20, 0, -20}, {20, 0, 20},
                                {10, 0, 30},   {-10, 0, 30}, {-20, 0, 20}, {-20, 0, -20}};
    std::vector<GameObject*> nodes;
    for (int i = 0; i < 8; ++i)
        nodes.push_back(&node("Node " + std::to_string(i), corners[i], 2, "TwoWay"));
    link(nodes, true);
    // Placed as the spawner places it: in the right lane of the first node, facing the next.
    TestCar c = car(corners[0] + Vector3{0, 0, -2}, 90);
    // The car heads along +x here, so its right is -z; the start offset of -2 in z is thus the
    // lane given by the node width of 2. Both nodes must be set before the first step.
    c.driver->currentNode = &nodes[0]->transform();
    c.driver->nextNode = &nodes[1]->transform();

    std::set<Transform*> visited;
    int passes = 0;
    Transform* last = c.driver->currentNode.get();
    float worstLane = 0;
    const int stepsToRun = int(50 / world.time().fixedDeltaTime());
    // Stepping one at a time lets each change of currentNode be seen and the lane be sampled at
    // every step.
    for (int s = 0; s < stepsToRun; ++s) {
        steps(1);
        Transform* now = c.driver->currentNode.get();
        if (now != last) {
            ++passes;
            // The starting node is not entered at the outset, so reaching all eight takes a return
            // to it. Passes count repeats too: 12 changes over 8 nodes make one and a half laps.
            visited.insert(now);
            last = now;
        }
        // In the middle of the two long sides the car must sit in its lane, 2 m right of the
        // road's centre line.
        const Vector3 p = c.transform().position();
        // The long sides run from z = -20 to 20; keeping to the middle 20 m leaves out the
        // stretches where the car is still coming out of a corner or turning into the next.
        const bool eastSide = p.x > 15 && std::fabs(p.z) < 10;
        const bool westSide = p.x < -15 && std::fabs(p.z) < 10;
        if (eastSide)
            worstLane = std::fmax(worstLane, std::fabs(rightOf(corners[2], corners[3], p) - 2));
        if (westSide)
            worstLane = std::fmax(worstLane, std::fabs(rightOf(corners[6], corners[7], p) - 2));
    }
    // worstLane stays 0 if no side is ever sampled, so the lane check means something only
    // together with this one, which proves the car went round.
    EXPECT_EQ(visited.size(), 8u) << "every node of the loop was reached";
    EXPECT_GE(passes, 12) << "one and a half laps in 50 s";
    EXPECT_LT(worstLane, 0.5f) << "metres off the lane on the long sides";
    EXPECT_NEAR(c.driver->laneOffset(), 2, 1e-4f);
    EXPECT_GT(c.transform().up().y, 0.95f) << "still on its wheels";
}

struct SideCase {
    const char* name;
    const char* mode;
    WayMove wayMove;
    const char* statue;
    float yaw;         // the car's heading at the start, degrees
    float startX;      // metres right of the road's centre line (the road runs along +z)
    bool targetBehind; // nextNode is the node behind the car, as the spawner writes it
    float expectedX;   // where the car runs once settled
    float travel;      // +1 along +z (next links), -1 along -z
};

// With a width of 2.5 the lane lies at x = 2.5 when driving along +z and at -2.5 when driving
// back, because the driver's right is then -x. The rows with the node behind expect the same
// result as those with it ahead: the starting target must not turn the car round. The row with an
// empty mode keeps its own starting offset of -1 instead.
const SideCase sideCases[] = {
    {.name = "TwoWayRightDrivesOnTheRoadsRight",
     .mode = "TwoWay",
     .wayMove = WayMove::Right,
     .statue = "PreviousPoint",
     .yaw = 0,
     .startX = 0,
     .targetBehind = false,
     .expectedX = 2.5f,
     .travel = 1},
    {.name = "TwoWayLeftDrivesBackOnTheRoadsLeft",
     .mode = "TwoWay",
     .wayMove = WayMove::Left,
     .statue = "NextPoint",
     .yaw = 180,
     .startX = 0,
     .targetBehind = false,
     .expectedX = -2.5f,
     .travel = -1},
    {.name = "TwoWayRightWithTheNodeBehindDrivesOn",
     .mode = "TwoWay",
     .wayMove = WayMove::Right,
     .statue = "PreviousPoint",
     .yaw = 0,
     .startX = 2.5f,
     .targetBehind = true,
     .expectedX = 2.5f,
     .travel = 1},
    {.name = "TwoWayLeftWithTheNodeBehindDrivesOn",
     .mode = "TwoWay",
     .wayMove = WayMove::Left,
     .statue = "NextPoint",
     .yaw = 180,
     .startX = -2.5f,
     .targetBehind = true,
     .expectedX = -2.5f,
     .travel = -1},
    {.name = "CenterKeepsTheCentreLine",
     .mode = "TwoWay",
     .wayMove = WayMove::Center,
     .statue = "PreviousPoint",
     .yaw = 0,
     .startX = 1,
     .targetBehind = false,
     .expectedX = 0,
     .travel = 1},
    {.name = "OneWayKeepsTheLaneItWasPlacedIn",
     .mode = "",
     .wayMove = WayMove::Right,
     .statue = "PreviousPoint",
     .yaw = 0,
     .startX = -1,
     .targetBehind = false,
     .expectedX = -1,
     .travel = 1},
};

class LaneSide : public TrafficTest, public testing::WithParamInterface<SideCase> {};

TEST_P(LaneSide, TheCarSettlesOnItsSideOfTheRoad) {
    const SideCase& k = GetParam();
    ground();
    std::vector<GameObject*> nodes;
    // Eleven nodes 30 m apart run from z = -150 to 150, with node 5 at the origin where the car
    // starts, so there is road in both directions.
    for (int i = 0; i <= 10; ++i)
        nodes.push_back(
            &node("Node " + std::to_string(i), {0, 0, float(i - 5) * 30}, 2.5f, k.mode));
    link(nodes, false);
    TestCar c = car({k.startX, 0, 0}, k.yaw);
    Transform* here = &nodes[5]->transform();
    c.driver->wayMove = k.wayMove;
    c.driver->myStatue = k.statue;
    c.driver->currentNode = here;
    const bool forward = k.travel > 0;
    // Travel along +z goes from node 5 to node 6, travel along -z to node 4; targetBehind swaps
    // the two.
    const size_t ahead = forward ? 6 : 4, behind = forward ? 4 : 6;
    c.driver->nextNode = &nodes[k.targetBehind ? behind : ahead]->transform();

    seconds(12);
    const Vector3 p = c.transform().position();
    // Multiplying by travel makes progress positive both ways: z = -60 with travel -1 gives 60.
    // Passing 45 means the car went beyond the first node at 30.
    EXPECT_GT(p.z * k.travel, 45) << "drove on in its direction";
    EXPECT_NEAR(p.x, k.expectedX, 0.5f);
    // A dot product of 0.98 allows a heading error of about 11 degrees.
    EXPECT_GT(Vector3::dot(c.transform().forward(), {0, 0, k.travel}), 0.98f);
}

INSTANTIATE_TEST_SUITE_P(TrafficDriver, LaneSide, testing::ValuesIn(sideCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ObstacleCase {
    const char* name;
    const char* tag;
};

const ObstacleCase obstacleCases[] = {
    {.name = "StopsForThePlayer", .tag = "Player"},
    {.name = "StopsBehindAnObstacle", .tag = "Untagged"},
};

class Obstacle : public TrafficTest, public testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacle, TheCarStopsShortOfWhatStandsInItsLaneAndWaits) {
    ground();
    std::vector<GameObject*> nodes;
    for (int i = 0; i <= 6; ++i)
        nodes.push_back(&node("Node " + std::to_string(i), {0, 0, float(i) * 30}, 2, "TwoWay"));
    link(nodes, false);
    GameObject& block = world.createObject("Block");
    block.setTag(GetParam().tag);
    // At x = 2 the block stands in the middle of the right-hand lane; being 1 m deep, its near
    // face is at z = 69.5.
    block.transform().setPosition({2, 1, 70});
    block.addComponent<BoxCollider>()->size = {1, 2, 1};
    TestCar c = car({2, 0, 0}, 0);
    c.driver->currentNode = &nodes[0]->transform();
    c.driver->nextNode = &nodes[1]->transform();

    seconds(15);
    // The car's box is 4 m long, so its nose is 2 m ahead of its position: stopped at z = 62, the
    // gap is 69.5 - 64 = 5.5 m.
    const float gap = 69.5f - (c.transform().position().z + 2);
    EXPECT_GT(gap, 1.0f) << "no contact";
    EXPECT_LT(gap, c.driver->sensorLength) << "it drove up to the block";
    EXPECT_NEAR(c.speed(), 0, 0.5f);
    EXPECT_TRUE(c.driver->brake()) << "and holds the brake";
}

INSTANTIATE_TEST_SUITE_P(TrafficDriver, Obstacle, testing::ValuesIn(obstacleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficTest, ADriverWithoutARouteStandsOnTheBrake) {
    ground();
    TestCar c = car({0, 0, 0});
    // Full pedal is written once and no node is set; the driver's own steps must replace it with
    // zero pedal and the brake, so the car hardly moves.
    c.driver->setControls(1, 1, false);
    seconds(1);
    EXPECT_EQ(c.driver->accelerator(), 0);
    EXPECT_TRUE(c.driver->brake());
    EXPECT_NEAR(c.transform().position().z, 0, 0.2f);
}

} // namespace
} // namespace vyr::test
