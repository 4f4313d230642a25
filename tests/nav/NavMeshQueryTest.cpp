// The mesh's queries on a ground square with a block cut out of it: nearest points, straight
// walks, paths, the triangulation, area masks, and what a failed bake leaves.

#include "nav/NavTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyr::test {
namespace {

constexpr float Radius = 0.5f;     // the default agent radius the fixture bakes with
constexpr float CellHeight = 0.2f; // the default cell height: heights are good to one cell

struct SampleCase {
    const char* name;
    Vector3 source;
    float maxDistance;
    int areaMask;
    bool found;
    Vector3 expected = {}; // when found; y is checked to a cell height
};

class SamplePosition : public NavWorldTest, public testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePosition, FindsTheNearestWalkablePointWithinTheDistance) {
    const SampleCase& c = GetParam();
    NavMeshHit hit;
    // An assertion, because the checks on the position below mean something only if the outcome is
    // the expected one.
    ASSERT_EQ(nav.samplePosition(c.source, hit, c.maxDistance, c.areaMask), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found)
        return;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.05f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.05f);
    EXPECT_NEAR(hit.position.y, c.expected.y, CellHeight);
    // The distance is measured in space, height included: a source 1 m above open ground is about
    // 1 m away, not 0.
    EXPECT_NEAR(hit.distance, Vector3::distance(c.source, hit.position), 1e-4f);
    EXPECT_LE(hit.distance, c.maxDistance);
    // The mask holds one bit for the area that was hit, and the ground is area 0, so 1 << 0 = 1.
    EXPECT_EQ(hit.mask, 1);
}

// The cases sit on either side of the limits. Being 1.2 m past the mesh's edge and 1.2 m up makes
// 1.70 m, inside a box of 1.5 m but out of reach of 1.5 m. From 2 m past the ground the mesh is 2
// + 0.5 = 2.5 m away, so 2 misses it and 3 finds it. A mask of 2 asks for area 1 only, which the
// ground doesn't have.
const SampleCase sampleCases[] = {
    {.name = "AboveOpenGround",
     .source = {10, 1, 10},
     .maxDistance = 2,
     .areaMask = NavMesh::AllAreas,
     .found = true,
     .expected = {10, 0, 10}},
    {.name = "AboveOpenGroundOnTheWalkableMask",
     .source = {10, 1, 10},
     .maxDistance = 2,
     .areaMask = 1,
     .found = true,
     .expected = {10, 0, 10}},
    {.name = "FartherAboveThanTheDistance",
     .source = {10, 3, 10},
     .maxDistance = 2,
     .areaMask = NavMesh::AllAreas,
     .found = false},
    {.name = "DiagonallyWithinTheBoxButNotTheSphere",
     .source = {GroundHalf - Radius + 1.2f, 1.2f, 0},
     .maxDistance = 1.5f,
     .areaMask = NavMesh::AllAreas,
     .found = false},
    {.name = "BesideTheBlockMovesOutToTheCutEdge",
     .source = {-BlockHalf, 0, 0},
     .maxDistance = 1,
     .areaMask = NavMesh::AllAreas,
     .found = true,
     .expected = {-BlockHalf - Radius, 0, 0}},
    {.name = "InsideTheBlockFootprintTooFarFromAnyEdge",
     .source = {0, 0, 0},
     .maxDistance = 2.5f,
     .areaMask = NavMesh::AllAreas,
     .found = false},
    {.name = "PastTheGroundsEdge",
     .source = {GroundHalf + 2, 0, 0},
     .maxDistance = 2,
     .areaMask = NavMesh::AllAreas,
     .found = false},
    {.name = "PastTheGroundsEdgeWithRoomToReach",
     .source = {GroundHalf + 2, 0, 0},
     .maxDistance = 3,
     .areaMask = NavMesh::AllAreas,
     .found = true,
     .expected = {GroundHalf - Radius, 0, 0}},
    {.name = "OnAMaskWithoutTheGroundsArea",
     .source = {10, 1, 10},
     .maxDistance = 2,
     .areaMask = 2,
     .found = false},
    {.name = "WithANegativeDistance",
     .source = {10, 0, 10},
     .maxDistance = -1,
     .areaMask = NavMesh::AllAreas,
     .found = false},
};
INSTANTIATE_TEST_SUITE_P(Points, SamplePosition, testing::ValuesIn(sampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavWorldTest, TriangulationSpansTheGroundLessTheAgentRadius) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> areas;
    nav.calculateTriangulation(vertices, indices, &areas);
    ASSERT_FALSE(indices.empty());
    ASSERT_EQ(indices.size() % 3, 0u);
    EXPECT_EQ(areas.size(), indices.size() / 3);
    Vector3 lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (int i : indices) {
        ASSERT_GE(i, 0);
        ASSERT_LT(i, int(vertices.size()));
        lo = Vector3::min(lo, vertices[size_t(i)]);
        hi = Vector3::max(hi, vertices[size_t(i)]);
    }
    // Good to a cell: the ground's edge falls on whole cells, and a drop costs one more.
    const float edge = GroundHalf - Radius;
    const float cell = NavMeshBuildSettings{}.cellSize + 1e-3f;
    EXPECT_NEAR(lo.x, -edge, cell);
    EXPECT_NEAR(lo.z, -edge, cell);
    EXPECT_NEAR(hi.x, edge, cell);
    EXPECT_NEAR(hi.z, edge, cell);
    // The ground, and the block's roof (an island nobody can reach, but walkable).
    EXPECT_NEAR(lo.y, 0, CellHeight);
    EXPECT_NEAR(hi.y, 3, CellHeight);
    EXPECT_TRUE(std::all_of(areas.begin(), areas.end(), [](int a) { return a == 0; }));
    // The box kept from the bake is the one round every vertex of the triangulation.
    Vector3 boxLow = vertices.front(), boxHigh = vertices.front(), keptLow, keptHigh;
    for (const Vector3& v : vertices) {
        boxLow = Vector3::min(boxLow, v);
        boxHigh = Vector3::max(boxHigh, v);
    }
    ASSERT_TRUE(nav.bounds(keptLow, keptHigh));
    EXPECT_EQ(keptLow, boxLow);
    EXPECT_EQ(keptHigh, boxHigh);
}

TEST_F(NavWorldTest, TriangulationOfNoMeshIsEmpty) {
    nav.clear();
    std::vector<Vector3> vertices{Vector3::one()};
    std::vector<int> indices{1, 2, 3};
    nav.calculateTriangulation(vertices, indices);
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(indices.empty());
    Vector3 low, high;
    EXPECT_FALSE(nav.bounds(low, high));
}

TEST_F(NavWorldTest, AWalkIntoTheBlockStopsAtItsCutEdge) {
    NavMeshHit hit;
    // True means the walk was stopped, not that it arrived; the sense is the opposite of
    // samplePosition, where true is the good outcome.
    ASSERT_TRUE(nav.raycast({-10, 0, 0}, {10, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, -BlockHalf - Radius, 0.05f);
    EXPECT_NEAR(hit.position.z, 0, 0.05f);
    EXPECT_NEAR(hit.position.y, 0, CellHeight);
    // The walk starts 10 m from the block's centre and ends at the cut edge, which is half the
    // block plus the agent radius from it.
    EXPECT_NEAR(hit.distance, 10 - BlockHalf - Radius, 0.05f);
    // The normal points away from the block, back against the walk.
    EXPECT_TRUE(near(hit.normal, {-1, 0, 0}, 0.01f));
}

TEST_F(NavWorldTest, AWalkPastTheBlockReachesItsEnd) {
    NavMeshHit hit;
    // At z = 8 the line passes clear of the block, so the result is false and the hit carries the
    // end of the walk with its full length.
    EXPECT_FALSE(nav.raycast({-10, 0, 8}, {10, 0, 8}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(near(hit.position, {10, 0, 8}));
    EXPECT_NEAR(hit.distance, 20, CellHeight);
}

TEST_F(NavWorldTest, AWalkFromOffTheMeshIsStoppedAtOnce) {
    NavMeshHit hit;
    // A start off the mesh counts as blocked: the hit stays at the start itself with a distance of
    // 0 and isn't moved to the nearest edge.
    EXPECT_TRUE(nav.raycast({30, 0, 0}, {10, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(near(hit.position, {30, 0, 0}));
    EXPECT_EQ(hit.distance, 0);
}

// Adds up the segments between neighbouring corners; a path with fewer than two corners has length
// 0, since the loop starts at 1.
float pathLength(const NavMeshPath& path) {
    float length = 0;
    for (size_t i = 1; i < path.corners.size(); ++i)
        length += Vector3::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

TEST_F(NavWorldTest, APathAcrossTheBlockGoesAroundIt) {
    NavMeshPath path;
    ASSERT_TRUE(nav.calculatePath({-10, 0, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    // Start, end and at least one bend: two corners would be a straight line through the block.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_TRUE(near(path.corners.front(), {-10, 0, 0}, CellHeight));
    EXPECT_TRUE(near(path.corners.back(), {10, 0, 0}, CellHeight));
    // Around two corners of the block: longer than straight, shorter than a wide detour.
    EXPECT_GT(pathLength(path), 20.5f);
    EXPECT_LT(pathLength(path), 24.0f);
    // Bends lie on the cut edge, about 0.5 m from the block, so the check uses 0.45 m to keep a
    // corner right on that edge from counting as inside.
    for (const Vector3& corner : path.corners)
        EXPECT_FALSE(insideBlock(corner, Radius - 0.05f)) << corner.x << ", " << corner.z;
}

TEST_F(NavWorldTest, APathToTheUnreachableRoofIsPartial) {
    NavMeshPath path;
    // A goal that can't be reached is no failure: the call returns true and the path leads as near
    // as it can, ending on the ground. A caller that has to arrive needs to look at the status as
    // well.
    ASSERT_TRUE(nav.calculatePath({-10, 0, 0}, {0, 3, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().y, 0, CellHeight);
}

TEST_F(NavWorldTest, APathFromOffTheMeshIsInvalid) {
    NavMeshPath path;
    // A leftover from an earlier use, which the failed call has to remove so that nobody walks a
    // stale path.
    path.corners.push_back(Vector3::one());
    EXPECT_FALSE(nav.calculatePath({0, -30, 0}, {10, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavWorldTest, AFailedBakeKeepsTheMeshThereWas) {
    const int polygons = nav.polygonCount();
    NavMeshBuildSettings bad;
    bad.cellSize = -1;
    EXPECT_FALSE(nav.bake(groundWithBlock(), bad));
    EXPECT_NE(nav.lastError().find("cellSize"), std::string::npos);
    EXPECT_EQ(nav.polygonCount(), polygons);
    NavMeshHit hit;
    // Asks the mesh itself, since an unchanged polygon count alone wouldn't show that queries
    // still work.
    EXPECT_TRUE(nav.samplePosition({10, 0, 10}, hit, 1, NavMesh::AllAreas));
}

TEST_F(NavWorldTest, QueriesWithoutAMeshFindNothing) {
    nav.clear();
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_FALSE(nav.samplePosition({10, 0, 10}, hit, 5, NavMesh::AllAreas));
    // With no mesh a walk counts as blocked, so this returns true where the other two queries
    // return false, just as for a start off the mesh.
    EXPECT_TRUE(nav.raycast({10, 0, 10}, {12, 0, 10}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(nav.calculatePath({10, 0, 10}, {12, 0, 10}, NavMesh::AllAreas, path));
}

TEST(NavMeshAreas, AMaskFindsOnlyItsOwnAreas) {
    World world;
    NavMesh nav(world);
    NavMeshSource source;
    // The plates cover x from -15 to -5 and from 5 to 15. With 10 m between them, a 1 m search
    // from the middle of one can't find the other.
    addBox(source, {-10, -0.5f, 0}, {10, 1, 10}, 0); // plain ground
    addBox(source, {10, -0.5f, 0}, {10, 1, 10}, 3);  // another kind of ground
    ASSERT_TRUE(nav.bake(source, NavMeshBuildSettings{})) << nav.lastError();
    NavMeshHit hit;
    EXPECT_TRUE(nav.samplePosition({-10, 0, 0}, hit, 1, 1));
    EXPECT_EQ(hit.mask, 1);
    // A mask has one bit per area number: 1 is area 0 alone, and area 3 needs 1 << 3 = 8. The same
    // point is therefore missed with 1 and found with 8 or with all areas.
    EXPECT_FALSE(nav.samplePosition({10, 0, 0}, hit, 1, 1));
    EXPECT_TRUE(nav.samplePosition({10, 0, 0}, hit, 1, 1 << 3));
    EXPECT_EQ(hit.mask, 1 << 3);
    EXPECT_TRUE(nav.samplePosition({10, 0, 0}, hit, 1, NavMesh::AllAreas));
    std::vector<Vector3> vertices;
    std::vector<int> indices, areas;
    nav.calculateTriangulation(vertices, indices, &areas);
    // The triangulation reports the area number, 3, where a hit reports the mask bit, 8.
    EXPECT_NE(std::find(areas.begin(), areas.end(), 3), areas.end());
    EXPECT_NE(std::find(areas.begin(), areas.end(), 0), areas.end());
}

} // namespace
} // namespace vyr::test
