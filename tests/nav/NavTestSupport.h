#pragma once
// What the navigation tests share: triangle soups of boxes, and the test world with the
// navigation service on a 40 m square of ground with one 6 m block standing in the middle of it.

#include "platform/engine/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::test {

// Heights on the mesh are good to one cell of the default bake (metres).
constexpr float CellHeightTolerance = 0.2f;

// A closed box of 12 triangles, wound outward.
void addBox(NavMeshSource& source, Vector3 center, Vector3 size,
            uint8_t area = NavMesh::WalkableArea);

// Ground top at y = 0 from -20 to 20 on x and z; the block covers -3..3 on x and z, 3 m high.
constexpr float GroundHalf = 20.0f;
constexpr float BlockHalf = 3.0f;
NavMeshSource groundWithBlock();

// True when p stands on the block's footprint grown by the agent radius, where the mesh is cut.
bool insideBlock(Vector3 p, float margin = 0.0f);

class NavWorldTest : public testing::Test, public TestWorld {
protected:
    void SetUp() override;

    NavMeshAgent& spawnAgent(Vector3 position, const std::string& name = "Walker");

    NavMesh nav{world};
};

} // namespace vyr::test
