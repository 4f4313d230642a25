// Baking a triangle soup: what is refused and why, what an empty or a wide soup gives, and which
// surfaces end up walkable.

#include "platform/nav/NavMeshBuilder.h"
#include "nav/NavTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace vyr::test {
namespace {

struct BadSettingsCase {
    const char* name;
    // Applied to default settings, so the one field it changes is the only thing the bake can
    // object to.
    std::function<void(NavMeshBuildSettings&)> spoil;
    const char* named; // the field the error names
};

class BakeRefusesBadSettings : public testing::TestWithParam<BadSettingsCase> {};

TEST_P(BakeRefusesBadSettings, NamingTheFieldAndKeepingTheResult) {
    NavMeshBuildSettings settings;
    GetParam().spoil(settings);
    NavMeshBakeResult result;
    // A marker: if the bake cleared or partly filled the result before refusing, the 7 would be
    // gone.
    result.polygonCount = 7;
    std::string error;
    EXPECT_FALSE(NavMeshBuilder::bake(groundWithBlock(), settings, result, error));
    EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
    EXPECT_EQ(result.polygonCount, 7);
    EXPECT_EQ(result.mesh, nullptr);
}

// Two cells at the default cell height of 0.2 m are 0.4 m, so a height of 0.3 m is refused
// although it is positive. NaN has a case of its own because every ordering comparison with it is
// false, so a plain test for a negative value lets it through.
const BadSettingsCase badSettings[] = {
    {.name = "NegativeRadius",
     .spoil = [](auto& s) { s.agentRadius = -1; },
     .named = "agentRadius"},
    {.name = "ZeroHeight", .spoil = [](auto& s) { s.agentHeight = 0; }, .named = "agentHeight"},
    {.name = "HeightUnderTwoCells",
     .spoil = [](auto& s) { s.agentHeight = 0.3f; },
     .named = "agentHeight"},
    {.name = "NanClimb", .spoil = [](auto& s) { s.agentClimb = NAN; }, .named = "agentClimb"},
    {.name = "VerticalSlope", .spoil = [](auto& s) { s.agentSlope = 90; }, .named = "agentSlope"},
    {.name = "ZeroCell", .spoil = [](auto& s) { s.cellSize = 0; }, .named = "cellSize"},
    {.name = "ZeroCellHeight", .spoil = [](auto& s) { s.cellHeight = 0; }, .named = "cellHeight"},
    {.name = "TinyTiles", .spoil = [](auto& s) { s.tileSize = 8; }, .named = "tileSize"},
};
INSTANTIATE_TEST_SUITE_P(Settings, BakeRefusesBadSettings, testing::ValuesIn(badSettings),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadSoupCase {
    const char* name;
    std::function<void(NavMeshSource&)> spoil;
    const char* says;
};

class BakeRefusesMalformedSoup : public testing::TestWithParam<BadSoupCase> {};

TEST_P(BakeRefusesMalformedSoup, SayingWhatIsWrong) {
    // A valid soup of 16 vertices and 24 triangles, each with an area; the numbers in the expected
    // messages follow from these counts.
    NavMeshSource source = groundWithBlock();
    GetParam().spoil(source);
    NavMeshBakeResult result;
    std::string error;
    EXPECT_FALSE(NavMeshBuilder::bake(source, NavMeshBuildSettings{}, result, error));
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(result.mesh, nullptr);
}

// Triangles are counted from 0, so indices[4] belongs to triangle 4 / 3 = 1, and the vertex count
// itself, 16, is the first index out of range. Dropping one area leaves 23 for 24 triangles. Area
// 16 is the first one past the highest allowed, 15.
const BadSoupCase badSoups[] = {
    {.name = "IndicesNotInThrees",
     .spoil = [](auto& s) { s.indices.push_back(0); },
     .says = "multiple of 3"},
    {.name = "IndexPastTheVertices",
     .spoil = [](auto& s) { s.indices[4] = int(s.vertices.size()); },
     .says = "triangle 1 uses vertex 16 of 16"},
    {.name = "NegativeIndex", .spoil = [](auto& s) { s.indices[0] = -1; }, .says = "vertex -1"},
    {.name = "InfiniteVertex",
     .spoil = [](auto& s) { s.vertices[3].y = INFINITY; },
     .says = "vertex 3 is not a finite point"},
    {.name = "AreasForTooFewTriangles",
     .spoil = [](auto& s) { s.areas.pop_back(); },
     .says = "23 areas for 24 triangles"},
    {.name = "AreaPastFifteen",
     .spoil = [](auto& s) { s.areas[2] = 16; },
     .says = "triangle 2 has area 16"},
};
INSTANTIATE_TEST_SUITE_P(Soups, BakeRefusesMalformedSoup, testing::ValuesIn(badSoups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshBuilder, AnEmptySoupBakesAMeshWithNothingWalkable) {
    NavMeshBakeResult result;
    std::string error;
    // Having nothing to walk on is a success with a mesh and zero counts, so only the return value
    // tells a caller whether a bake failed.
    ASSERT_TRUE(NavMeshBuilder::bake(NavMeshSource{}, NavMeshBuildSettings{}, result, error))
        << error;
    EXPECT_NE(result.mesh, nullptr);
    EXPECT_EQ(result.polygonCount, 0);
    EXPECT_EQ(result.tileCount, 0);
}

TEST(NavMeshBuilder, AWideGroundIsSplitIntoTilesThatAllHoldPolygons) {
    // 100 m at 0.25 m cells and 128-cell tiles: four tiles a side.
    NavMeshSource source;
    addBox(source, {0, -0.5f, 0}, {100, 1, 100});
    NavMeshBakeResult result;
    std::string error;
    ASSERT_TRUE(NavMeshBuilder::bake(source, NavMeshBuildSettings{}, result, error)) << error;
    // A tile spans 128 x 0.25 = 32 m and 100 / 32 = 3.125, which rounds up to 4 a side and 16 in
    // all. The last row and column are mostly beyond the ground but still count.
    EXPECT_EQ(result.tileCount, 16);
    EXPECT_GE(result.polygonCount, 16);
    // The bounds are those of the soup as given, not of the walkable surface, which is smaller by
    // the agent's radius.
    EXPECT_TRUE(near(result.sourceBounds.center, {0, -0.5f, 0}));
    EXPECT_TRUE(near(result.sourceBounds.size(), {100, 1, 100}));
}

TEST(NavMeshBuilder, TooManyTilesForPolygonReferencesAreRefused) {
    NavMeshSource source;
    addBox(source, {0, -0.5f, 0}, {3000, 1, 3000});
    NavMeshBuildSettings settings;
    // Tiles of 16 cells are 4 m wide at the default 0.25 m cell, so 3000 m takes 750 a side, or
    // 562,500 tiles. Tile and polygon numbers share the bits of one reference, which is why a bake
    // can run out of them.
    settings.tileSize = 16;
    NavMeshBakeResult result;
    std::string error;
    EXPECT_FALSE(NavMeshBuilder::bake(source, settings, result, error));
    EXPECT_NE(error.find("raise tileSize or cellSize"), std::string::npos) << error;
}

// Which surfaces of a bake can be stood on, asked of the service.
struct SurfaceCase {
    const char* name;
    std::function<void(NavMeshSource&)> build;
    Vector3 probe; // a point just above the surface in question
    bool walkable;
    float within = 0.3f; // metres the nearest walkable point may be from the probe
};

class BakedSurfaces : public testing::TestWithParam<SurfaceCase> {};

TEST_P(BakedSurfaces, AreWalkableByTheirSlopeAreaAndRoom) {
    World world;
    NavMesh nav(world);
    NavMeshSource source;
    GetParam().build(source);
    ASSERT_TRUE(nav.bake(source, NavMeshBuildSettings{})) << nav.lastError();
    NavMeshHit hit;
    // A false result means nothing walkable lies within reach of the probe, not that the bake is
    // empty: the plate in TooCloseToTheDrop, for one, is walkable farther in.
    EXPECT_EQ(nav.samplePosition(GetParam().probe, hit, GetParam().within, NavMesh::AllAreas),
              GetParam().walkable)
        << "nearest " << hit.position.x << ", " << hit.position.y << ", " << hit.position.z;
}

// A 10 m square plate tilted by `degrees` about the z axis, centred at the origin.
void addRamp(NavMeshSource& s, float degrees) {
    // Both x and y come from the same length along the slope, so the plate stays 10 m long however
    // steep it is. At 30 degrees the edge at x = 5 moves to x = 4.33, y = 2.5.
    const float c = std::cos(degrees * mathf::Deg2Rad), sn = std::sin(degrees * mathf::Deg2Rad);
    // Index of this plate's first corner, so it can follow other geometry. The loops push (-x,
    // -z), (-x, +z), (+x, -z), (+x, +z), and the triangles 0 1 3 and 0 3 2 share the diagonal from
    // 0 to 3. No areas are added, which a bake accepts only while the soup's area list is empty.
    const int base = int(s.vertices.size());
    for (float x : {-5.0f, 5.0f})
        for (float z : {-5.0f, 5.0f})
            s.vertices.push_back({x * c, x * sn, z});
    for (int k : {0, 1, 3, 0, 3, 2})
        s.indices.push_back(base + k);
}

const SurfaceCase surfaces[] = {
    {.name = "FlatGroundAnyWinding",
     .build =
         [](auto& s) {
             // Centred half a metre down and 1 m high, the box has its top at y = 0, just under
             // the probe.
             addBox(s, {0, -0.5f, 0}, {10, 1, 10});
         },
     .probe = {1, 0.1f, 1},
     .walkable = true},
    {.name = "GentleRamp",
     .build = [](auto& s) { addRamp(s, 30); },
     .probe = {0, 0.1f, 0},
     .walkable = true,
     .within = 0.5f},
    {.name = "SteepRamp",
     .build = [](auto& s) { addRamp(s, 60); },
     .probe = {0, 0.1f, 0},
     .walkable = false,
     .within = 0.5f},
    {.name = "NotWalkableArea",
     .build =
         [](auto& s) {
             addBox(s, {0, -0.5f, 0}, {10, 1, 10}, NavMeshSource::NotWalkable);
         },
     .probe = {1, 0.1f, 1},
     .walkable = false},
    {.name = "UnderALowCeiling",
     .build =
         [](auto& s) {
             addBox(s, {0, -0.5f, 0}, {10, 1, 10});
             // Fills y = 1 to y = 2. Its own top is open to the sky but 1.9 m above the probe, too
             // far for the 0.3 m search to find instead of the floor.
             addBox(s, {0, 1.5f, 0}, {10, 1, 10}); // 1 m of headroom for a 2 m agent
         },
     .probe = {1, 0.1f, 1},
     .walkable = false},
    {.name = "TooCloseToTheDrop",
     .build =
         [](auto& s) {
             // The plate ends at x = 5 and the default agent radius of 0.5 m takes the mesh back
             // to about 4.5. That is 0.4 m from the probe at 4.9, just past the 0.3 m allowed.
             addBox(s, {0, -0.5f, 0}, {10, 1, 10});
         },
     .probe = {4.9f, 0.1f, 0},
     .walkable = false},
    {.name = "IslandSmallerThanARegion",
     .build =
         [](auto& s) {
             // After losing 0.5 m on each side, a 2 m square keeps about 1 m by 1 m, or 4 by 4
             // cells of 0.25 m, which is too small a region for the bake to keep.
             addBox(s, {0, -0.5f, 0}, {2, 1, 2});
         },
     .probe = {0, 0.1f, 0},
     .walkable = false},
};
INSTANTIATE_TEST_SUITE_P(Surfaces, BakedSurfaces, testing::ValuesIn(surfaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vyr::test
