/*
 * Checks the physics world's spatial queries: the nearest raycast hit, all raycast hits, sphere
 * overlaps and the export of unmoving geometry as triangles. Tests place boxes or meshes through
 * the shared fixture and query at once, without a step, except where the sync of edited fields is
 * itself the subject. Hits and triangles go into containers the caller owns and reuses. A layer
 * mask narrows each kind of query, and raycasts and overlaps pass over triggers unless asked to
 * include them.
 */
#include "physics/PhysicsTestSupport.h"

#include "platform/physics/MeshCollider.h"

namespace vyr::test {
namespace {

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, ARaycastReportsTheNearestSolidHitAndSkipsTriggers) {
    // The zone fills z 1.5 to 2.5, in front of the crate, so a ray that counted triggers would
    // stop at 1.5 instead of reaching 4.5.
    GameObject& zone = staticBox("Zone", {0, 0, 2}, {2, 2, 1});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    GameObject& crate = box("Crate", {0, 0, 5}, {1, 1, 1});
    crate.getComponent<RigidBody>()->useGravity = false;
    staticBox("Wall", {0, 0, 9}, {4, 4, 1});

    RaycastHit hit;
    // The direction has length 2, yet the distance must come out in metres: the crate's face is at
    // 5 - 0.5 = 4.5. A distance counted in multiples of the direction would read 2.25.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 2}, 100, hit));
    EXPECT_EQ(hit.collider, crate.getComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, crate.getComponent<RigidBody>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(near(hit.point, {0, 0, 4.5f}, 1e-3f));
    EXPECT_TRUE(near(hit.normal, Vector3::back(), 1e-4f));

    // Three misses: a range that ends 0.1 m short of the crate, an unlimited range with nothing
    // behind the origin, and a zero direction, which has to yield no hit rather than a NaN result.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::forward(), 4.4f, hit));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::back(), INFINITY, hit));
    EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::zero(), 100, hit));
}

TEST_F(QueryTest, RaycastAllSortsByDistanceKeepsOneHitPerColliderAndReusesTheVector) {
    staticBox("Far", {0, 0, 9}, {4, 4, 1});
    staticBox("Near", {0, 0, 3}, {4, 4, 1});
    GameObject& ramp = world.createObject("Ramp");
    std::string error;
    // Two facing quads the ray crosses twice.
    ASSERT_TRUE(ramp.addComponent<MeshCollider>()->setMesh(
        {{-1, -1, 5}, {1, -1, 5}, {1, 1, 5}, {-1, 1, 5}, {-1, -1, 6}, {1, -1, 6}, {1, 1, 6}},
        {0, 1, 2, 0, 2, 3, 4, 5, 6}, error))
        << error;

    std::vector<RaycastHit> hits;
    // Room for more than the three expected hits, so filling the vector needs no reallocation. The
    // unchanged data pointer then shows that the query wrote into the caller's storage.
    hits.reserve(8);
    const RaycastHit* storage = hits.data();
    ASSERT_EQ(physics.raycastAll({0, 0, 0}, Vector3::forward(), 100, hits), 3);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Ramp");
    // The ray meets the ramp's mesh at 5 and again at 6; the single entry kept for the collider is
    // the nearer one.
    EXPECT_NEAR(hits[1].distance, 5, 1e-3f);
    EXPECT_EQ(hits[2].collider->gameObject().name(), "Far");
    EXPECT_EQ(hits.data(), storage);
    // A query that finds nothing must also empty the vector, or the three earlier hits would pass
    // for new ones.
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, Vector3::back(), 100, hits), 0);
    EXPECT_TRUE(hits.empty());
}

struct MaskCase {
    int layer;
    bool seen; // by a query with the mask -24
};

class MaskTest : public QueryTest, public testing::WithParamInterface<MaskCase> {};

// In two's complement -24 ends in the bits 11101000, with only ones above them. Bits 0, 1, 2 and 4
// are therefore clear and every other layer is seen, including 31, which sits in the sign bit.
const MaskCase maskCases[] = {
    {.layer = 0, .seen = false}, {.layer = 1, .seen = false}, {.layer = 2, .seen = false},
    {.layer = 3, .seen = true},  {.layer = 4, .seen = false}, {.layer = 8, .seen = true},
    {.layer = 31, .seen = true},
};

TEST_P(MaskTest, MinusTwentyFourSkipsLayersZeroOneTwoAndFour) {
    const MaskCase& c = GetParam();
    staticBox("Target", {0, 0, 5}, {2, 2, 2}).setLayer(c.layer);
    const LayerMask mask(-24);
    RaycastHit hit;
    EXPECT_EQ(physics.raycast({0, 0, 0}, Vector3::forward(), 100, hit, mask), c.seen);
    std::vector<RaycastHit> hits;
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, Vector3::forward(), 100, hits, mask), c.seen ? 1 : 0);
    // The sphere reaches z 5.5 and the box begins at z 4, so they overlap in every case and only
    // the mask can hide the box.
    std::vector<Collider*> found;
    EXPECT_EQ(physics.overlapSphere({0, 0, 4}, 1.5f, found, mask), c.seen ? 1 : 0);
}

// Test names come from the layer number, so a layer may appear only once in the table: gtest
// rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Layers, MaskTest, testing::ValuesIn(maskCases), [](const auto& info) {
    return "Layer" + std::to_string(info.param.layer);
});

TEST_F(QueryTest, OverlapSphereFindsEachTouchingSolidColliderOnce) {
    GameObject& car = world.createObject("Car");
    car.addComponent<RigidBody>()->useGravity = false;
    // The two unit boxes start 0.1 m either side of the origin, within the sphere's 0.5 m. They
    // share the car's body, so two results show that the query reports colliders, not bodies.
    for (float x : {-0.6f, 0.6f}) {
        GameObject& part = world.createObject("Part", &car.transform());
        part.transform().setLocalPosition({x, 0, 0});
        part.addComponent<BoxCollider>();
    }
    staticBox("Far", {10, 0, 0}, {1, 1, 1});
    GameObject& zone = staticBox("Zone", {0, 0, 0}, {3, 3, 3});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    // This box ends at y -4, out of reach of the sphere at the origin but wholly around the one at
    // y -5.
    GameObject& inside = staticBox("Big", {0, -5, 0}, {20, 2, 20});

    std::vector<Collider*> found;
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 0.5f, found), 2); // both parts, not the trigger
    for (Collider* c : found)
        EXPECT_EQ(c->attachedRigidbody(), car.getComponent<RigidBody>());
    // A sphere wholly inside a box overlaps it.
    EXPECT_EQ(physics.overlapSphere({0, -5, 0}, 0.5f, found), 1);
    EXPECT_EQ(found[0], inside.getComponent<Collider>());
    EXPECT_EQ(physics.overlapSphere({0, 5, 0}, 0.5f, found), 0);
    // Asked for, the trigger counts as well.
    EXPECT_EQ(physics.overlapSphere({0, 0, 0}, 0.5f, found, LayerMask::everything(),
                                    PhysicsWorld::QueryTriggers::Collide),
              3);
    EXPECT_NE(std::find(found.begin(), found.end(), zone.getComponent<Collider>()), found.end());
}

TEST_F(QueryTest, RaysMeetALongRunwayWhereItIsFarFromItsCentre) {
    // The top face lies at y = -0.5 + 0.5 = 0 and the box runs from z 0 to 3000. The ray at z 10
    // lands 1490 m from the centre, where rounding in large local coordinates would show first.
    staticBox("Runway", {0, -0.5f, 1500}, {40, 1, 3000});
    RaycastHit hit;
    for (float z : {10.0f, 1000.0f, 2900.0f}) {
        ASSERT_TRUE(physics.raycast({0, 0.5f, z}, Vector3::down(), 10, hit)) << z;
        EXPECT_NEAR(hit.distance, 0.5f, 1e-3f) << "at " << z << " m along the runway";
        EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    }
}

TEST_F(QueryTest, QueriesSeeAColliderAddedThisFrame) {
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::forward(), 100, hit));
    // Neither the new collider nor the disabling below is followed by a step, so both must reach
    // the next query by themselves.
    GameObject& wall = staticBox("Wall", {0, 0, 5}, {2, 2, 1});
    EXPECT_TRUE(physics.raycast({0, 0, 0}, Vector3::forward(), 100, hit));
    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::forward(), 100, hit));
}

TEST_F(QueryTest, EditedFieldsAndMovedSceneryTakeEffectAtTheNextSync) {
    GameObject& wall = staticBox("Wall", {0, 0, 5}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, Vector3::forward(), 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // After this direct write to the field the test syncs before asking again. The face moves to 5
    // - 3 / 2 = 3.5.
    wall.getComponent<BoxCollider>()->size = {2, 2, 3};
    physics.syncTransforms();
    ASSERT_TRUE(physics.raycast({0, 0, 0}, Vector3::forward(), 100, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    wall.transform().setPosition({0, 0, 8});
    // The depth of 3 is doubled by the scale, so the near face ends up at 8 - 6 / 2 = 5. This time
    // the step does the syncing.
    wall.transform().setLocalScale({1, 1, 2});
    steps(1);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, Vector3::forward(), 100, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-3f);
    wall.getComponent<BoxCollider>()->isTrigger = true;
    steps(1);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, Vector3::forward(), 100, hit));
}

TEST_F(QueryTest, StaticTrianglesCoverSceneryAndKinematicBodiesWoundOutwards) {
    GameObject& block = staticBox("Block", {2, 1, 0}, {2, 2, 2});
    block.transform().setEulerAngles({0, 30, 0});
    block.setLayer(8);
    GameObject& lift = box("Lift", {0, 5, 0}, {1, 1, 1});
    lift.getComponent<RigidBody>()->isKinematic = true;
    lift.setLayer(8);
    box("Crate", {0, 10, 0}, {1, 1, 1}).setLayer(8); // dynamic: left out
    staticBox("Zone", {0, 0, 5}, {1, 1, 1}).getComponent<BoxCollider>()->isTrigger = true;
    staticBox("Water", {0, 0, -5}, {1, 1, 1}).setLayer(4); // masked out below

    std::vector<Vector3> vertices;
    std::vector<int> indices;
    physics.collectStaticTriangles(LayerMask(-1), vertices, indices);
    EXPECT_EQ(indices.size(), 3u * 12 * 3); // Block, Lift, Water
    vertices.clear();
    indices.clear();
    // Without layer 4 the water drops out, leaving two boxes of 12 triangles with three indices
    // each: 72.
    physics.collectStaticTriangles(LayerMask(-24), vertices, indices);
    ASSERT_EQ(indices.size(), 3u * 12 * 2);
    for (size_t t = 0; t < indices.size(); t += 3) {
        const Vector3 a = vertices[size_t(indices[t])], b = vertices[size_t(indices[t + 1])],
                      c = vertices[size_t(indices[t + 2])];
        const Vector3 centre = (a + b + c) / 3.0f;
        // Block reaches up to y 2 and Lift starts at 4.5, so the height of a triangle's centroid
        // tells which box it belongs to.
        const Vector3 solid = centre.y > 3 ? Vector3{0, 5, 0} : Vector3{2, 1, 0};
        // The normal given by the winding must point away from the box's centre. An inward or
        // degenerate triangle gives zero or less.
        EXPECT_GT(Vector3::dot(Vector3::cross(b - a, c - a), centre - solid), 0) << t;
    }
}

TEST_F(QueryTest, ABadMeshIsRefusedAndTheOldOneKept) {
    GameObject& o = world.createObject("Mesh");
    auto* mesh = o.addComponent<MeshCollider>();
    std::string error;
    // The order 0, 2, 1 makes the triangle's normal point up, toward the ray cast down on it at
    // the end.
    ASSERT_TRUE(mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1}, error));
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}}, {0, 1, 2}, error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}, error));
    EXPECT_NE(error.find("multiple of 3"), std::string::npos) << error;
    EXPECT_EQ(mesh->indices.size(), 3u);
    RaycastHit hit;
    // The stored indices surviving is not enough: the shape that rays hit must survive the
    // refusals too. The ray comes down inside the triangle, as 0.2 + 0.2 is less than 1.
    EXPECT_TRUE(physics.raycast({0.2f, 1, 0.2f}, Vector3::down(), 5, hit));
}

} // namespace
} // namespace vyr::test
