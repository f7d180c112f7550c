/*
 * Checks the scalar, angle and rotation helpers, then the seeded random ranges, against values
 * worked out by hand. Angles are in degrees and wrap at 360. The random test seeds the shared
 * generator itself, so it does not depend on draws made earlier.
 */
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(MathTest, ScalarHelpers) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The rows are a plain step, a step that would overshoot and stops at 10, a step downwards (10
    // - 4 = 6) and a start already on the target.
    for (const Case& c : {Case{0, 10, 3, 3}, Case{0, 10, 30, 10}, Case{10, 0, 4, 6}, Case{5, 5, 1, 5}}) {
        EXPECT_FLOAT_EQ(Math::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
    // The signed short way round: from 350 to 10 is +20 across zero, not -340.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Math::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Math::Lerp(0, 10, 2), 10) << "clamped";
    EXPECT_FLOAT_EQ(Math::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(Math::Clamp(7, 0, 5), 5);
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90, 0}, {0, 270, 45}, {30, 181, 359}};
    for (const Vector3& angles : cases) {
        const Quaternion q = Math::Euler(angles);
        // Rotations are compared instead of angles, since different angle triples can describe the
        // same rotation.
        const Quaternion back = Math::Euler(Math::EulerAngles(q));
        EXPECT_LT(Math::Angle(q, back), 0.01f) << angles.x << "," << angles.y << "," << angles.z;
    }
}

TEST(MathTest, LookRotationAndRotateTowards) {
    const Quaternion q = Math::LookRotation({1, 0, 0});
    const Vector3 forward = q * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1, 1e-5);
    EXPECT_NEAR(Math::EulerAngles(q).y, 90, 1e-3);
    // The full turn is 90 degrees, so a limit of 45 stops halfway.
    const Quaternion halfway = Math::RotateTowards(Math::Identity(), q, 45);
    EXPECT_NEAR(Math::Angle(Math::Identity(), halfway), 45, 1e-2);
    EXPECT_NEAR(Math::SignedAngle({0, 0, 1}, {1, 0, 0}, {0, 1, 0}), 90, 1e-3) << "right is positive";
}

TEST(RandomTest, SeededSequenceRepeatsAndRangesHoldTheirBounds) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 100));
    Random::Seed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 100), first[static_cast<std::size_t>(i)]);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(3, 5);
        // For integers the upper bound is left out, while the float check below lets both ends
        // through.
        EXPECT_TRUE(n == 3 || n == 4);
        const float f = Random::Range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
        // 1 is the largest value Range(0, 2) may give, so it has to turn up at least once.
        sawMax |= Random::Range(0, 2) == 1;
    }
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

} // namespace
