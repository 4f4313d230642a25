/*
 * Compares vectors by the length of their difference and rotations by the angle between them in
 * degrees, giving a gtest result whose failure text prints both values.
 */
#include "engine/MathAssertions.h"

#include <fmt/core.h>

namespace vyr::test {

testing::AssertionResult near(Vector3 a, Vector3 b, float tolerance) {
    // A distance equal to the tolerance still passes. A NaN distance makes the comparison false
    // and so counts as a failure.
    if ((a - b).magnitude() <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << fmt::format("({}, {}, {}) is not ({}, {}, {})", a.x, a.y, a.z, b.x, b.y, b.z);
}

testing::AssertionResult near(Vector2 a, Vector2 b, float tolerance) {
    if ((a - b).magnitude() <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << fmt::format("({}, {}) is not ({}, {})", a.x, a.y, b.x, b.y);
}

testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float degrees) {
    const float angle = Quaternion::angle(a, b);
    if (angle <= degrees)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << fmt::format("({}, {}, {}, {}) and ({}, {}, {}, {}) differ by {} degrees", a.x, a.y,
                          a.z, a.w, b.x, b.y, b.z, b.w, angle);
}

} // namespace vyr::test
