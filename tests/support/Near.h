#pragma once
// The one tolerance check of the engine's maths in tests: positions and directions go through
// matrices and float sums, so exact equality is too strict; a failure shows both values.

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace vyr::test {

// Within `tolerance` metres (or units) of each other, by distance.
inline testing::AssertionResult near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    if ((a - b).magnitude() <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << fmt::format("({}, {}, {}) is not ({}, {}, {})", a.x, a.y, a.z, b.x, b.y, b.z);
}

inline testing::AssertionResult near(Vector2 a, Vector2 b, float tolerance = 1e-4f) {
    if ((a - b).magnitude() <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << fmt::format("({}, {}) is not ({}, {})", a.x, a.y, b.x, b.y);
}

// The same rotation within `degrees`, whichever of q and -q represents it.
inline testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float degrees = 1e-2f) {
    const float angle = Quaternion::angle(a, b);
    if (angle <= degrees)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << fmt::format("({}, {}, {}, {}) and ({}, {}, {}, {}) differ by {} degrees", a.x, a.y,
                          a.z, a.w, b.x, b.y, b.z, b.w, angle);
}

} // namespace vyr::test
