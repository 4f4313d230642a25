#pragma once
// Positions and velocities that match within a tolerance (world poses go through matrices, so
// exact equality is too strict), printed when they do not.

#include "platform/engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace vyr::test {

inline testing::AssertionResult closeTo(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace vyr::test
