#pragma once
// Comparisons of the engine's maths for tests: a tolerance, and a failure message that shows
// both values.

#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace vyr::test {

testing::AssertionResult near(Vector3 a, Vector3 b, float tolerance = 1e-4f);
testing::AssertionResult near(Vector2 a, Vector2 b, float tolerance = 1e-4f);
// Same rotation, whichever of q and -q represents it.
testing::AssertionResult sameRotation(Quaternion a, Quaternion b, float degrees = 1e-2f);

} // namespace vyr::test
