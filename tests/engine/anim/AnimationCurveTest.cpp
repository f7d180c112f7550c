// Curves between and beyond their keys.

#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

namespace animtest {
namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, EvaluatesBetweenAndBeyondKeys) {
    AnimationCurve c;
    // The key at 1 s goes in before the one at 0 s, so the values below hold only if AddKey keeps
    // the keys sorted by time.
    c.AddKey(1.f, 10.f);
    c.AddKey(0.f, 0.f); // out of order on purpose
    c.AddKey(2.f, 0.f);
    struct Case {
        float t, expected;
    };
    // Halfway along either slope gives 5, the mean of 0 and 10. Times before 0 s and after 2 s
    // read 0, the value of the nearest end key.
    for (const Case k : {Case{-1.f, 0.f}, Case{0.f, 0.f}, Case{0.5f, 5.f}, Case{1.f, 10.f}, Case{1.5f, 5.f},
                         Case{2.f, 0.f}, Case{9.f, 0.f}})
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-4f) << "t " << k.t;
    EXPECT_FLOAT_EQ(c.EndTime(), 2.f);
}

TEST(AnimationCurve, SteppedHoldsEachKeyAndEaseStartsFlat) {
    AnimationCurve step;
    step.AddKey(0.f, 0.f);
    step.AddKey(1.f, 1.f);
    step.SetStepped(true);
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0.f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.f), 1.f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
}

TEST(AnimationCurve, EmptyCurveIsZeroAndDuplicateTimeReplaces) {
    AnimationCurve c;
    EXPECT_FLOAT_EQ(c.Evaluate(3.f), 0.f);
    c.AddKey(1.f, 1.f);
    // The second key at 1 s overwrites the first, which leaves a single key of value 4 that also
    // answers for earlier times.
    c.AddKey(1.f, 4.f);
    EXPECT_EQ(c.Keys().size(), 1u);
    EXPECT_FLOAT_EQ(c.Evaluate(0.f), 4.f);
}

} // namespace
} // namespace animtest
