/*
 * Builds boxes as indexed triangles and bakes the ground with its block before each NavWorldTest,
 * so those tests navigate without any colliders.
 */
#include "nav/NavTestSupport.h"

#include "platform/engine/Transform.h"

#include <cmath>

namespace vyr::test {

void addBox(NavMeshSource& source, Vector3 center, Vector3 size, uint8_t area) {
    const Vector3 h = size * 0.5f;
    // Indices count from the vertices already present: the second box of a source starts at 8.
    const int base = int(source.vertices.size());
    for (int i = 0; i < 8; ++i)
        source.vertices.push_back({center.x + ((i & 1) ? h.x : -h.x),
                                   center.y + ((i & 2) ? h.y : -h.y),
                                   center.z + ((i & 4) ? h.z : -h.z)});
    // Corner i has +x for bit 0, +y for bit 1, +z for bit 2.
    static const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    // A quad splits along its first diagonal, so 0, 4, 6, 2 gives triangles 0-4-6 and 0-6-2. Each
    // triangle needs its own area entry, hence two per face.
    for (const auto& f : faces) {
        for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]})
            source.indices.push_back(base + k);
        source.areas.push_back(area);
        source.areas.push_back(area);
    }
}

NavMeshSource groundWithBlock() {
    NavMeshSource source;
    addBox(source, {0, -0.5f, 0}, {2 * GroundHalf, 1, 2 * GroundHalf});
    addBox(source, {0, 1.5f, 0}, {2 * BlockHalf, 3, 2 * BlockHalf});
    return source;
}

// Height is ignored, so a point on top of the block counts as inside; one exactly on the border
// does not.
bool insideBlock(Vector3 p, float margin) {
    return std::fabs(p.x) < BlockHalf + margin && std::fabs(p.z) < BlockHalf + margin;
}

void NavWorldTest::SetUp() {
    ASSERT_TRUE(nav.bake(groundWithBlock(), NavMeshBuildSettings{})) << nav.lastError();
}

NavMeshAgent& NavWorldTest::spawnAgent(Vector3 position, const std::string& name) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    return *o.addComponent<NavMeshAgent>();
}

} // namespace vyr::test
