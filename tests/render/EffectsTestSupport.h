#pragma once
// What the effect renderer tests share: the test world, colour comparisons with a readable
// failure, and the checks every camera-facing mesh must pass.

#include "platform/engine/GameObject.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vyr::test {

inline testing::AssertionResult near(Color a, Color b, float tolerance = 1e-4f) {
    if (std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
        std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r << ", "
           << b.g << ", " << b.b << ", " << b.a << ")";
}

// Every triangle turns counter-clockwise on the screen of a camera at eye: its face normal
// (by the engine's cross product) points away from the eye.
inline testing::AssertionResult windsTowards(const Mesh& mesh, Vector3 eye,
                                             Vector3 offset = Vector3::zero()) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector3 a = mesh.vertices[mesh.indices[i]] + offset;
        const Vector3 b = mesh.vertices[mesh.indices[i + 1]] + offset;
        const Vector3 c = mesh.vertices[mesh.indices[i + 2]] + offset;
        const Vector3 n = Vector3::cross(b - a, c - a);
        if (Vector3::dot(n, eye - a) >= 0)
            return testing::AssertionFailure() << "triangle " << i / 3 << " faces away";
    }
    return testing::AssertionSuccess();
}

// Every array of a mesh has one entry per vertex and every index names a vertex.
inline testing::AssertionResult wellFormed(const Mesh& mesh) {
    const size_t n = mesh.vertices.size();
    if (mesh.colors.size() != n || mesh.uv.size() != n)
        return testing::AssertionFailure() << "colours or uv do not match " << n << " vertices";
    if (mesh.indices.size() % 3 != 0)
        return testing::AssertionFailure() << mesh.indices.size() << " indices";
    for (uint32_t index : mesh.indices)
        if (index >= n)
            return testing::AssertionFailure() << "index " << index << " past " << n;
    return testing::AssertionSuccess();
}

class EffectsTest : public testing::Test, public TestWorld {};

} // namespace vyr::test
