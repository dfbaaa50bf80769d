// Rotations and Euler angles.
#include <gtest/gtest.h>

#include "platform/Math.h"

namespace sprout {
namespace {

TEST(Euler, RoundTripsAndReportsDegreesInZeroTo360) {
    struct Case {
        Vec3 in, reported;
    } cases[] = {{{0, 0, 20}, {0, 0, 20}},  {{0, 0, -10}, {0, 0, 350}},   {{0, 0, 370}, {0, 0, 10}},
                 {{30, 0, 0}, {30, 0, 0}}, {{0, 45, 0}, {0, 45, 0}},     {{10, 20, 30}, {10, 20, 30}},
                 {{0, 0, 0}, {0, 0, 0}},   {{-30, 0, 0}, {330, 0, 0}}};
    for (auto c : cases) {
        // A rotation keeps no count of whole turns, so an input of 370 comes back as 10 and one of
        // -10 as 350.
        Vec3 e = ToEuler(FromEuler(c.in));
        EXPECT_NEAR(e.x, c.reported.x, 1e-3) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(e.y, c.reported.y, 1e-3);
        EXPECT_NEAR(e.z, c.reported.z, 1e-3);
        EXPECT_LT(e.z, 360.0f);
    }
}

TEST(Quat, NlerpAndRotateAgreeWithAngles) {
    Quat a = AngleAxis(20, {0, 0, 1}), b = AngleAxis(-20, {0, 0, 1});
    // Halfway from 20 to -20 degrees is no turn at all. A result a hair below zero would be
    // reported near 360 and fail here.
    EXPECT_NEAR(ToEuler(Nlerp(a, b, 0.5f)).z, 0, 1e-3);
    Vec3 v = Rotate(AngleAxis(90, {0, 0, 1}), {1, 0, 0});
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
}

}  // namespace
}  // namespace sprout
