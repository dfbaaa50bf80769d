#pragma once
// What the tests of pictures on the screen check poses with: the scales of hidden and of shown, and
// the nearness of a picture at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/Math.h"

namespace sprout::test {

// The scale of a picture not grown in yet, and of one at its full size.
inline constexpr Vec3 kZero{0, 0, 0}, kOne{1, 1, 1};

// Near enough for a picture on the screen: a hundredth of a unit.
inline void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.z, expected.z, 0.01f) << what;
}

// Whether a rotation is no rotation, to within float rounding.
inline bool Upright(Quat q) { return std::fabs(q.w) > 0.99999f; }

}  // namespace sprout::test
