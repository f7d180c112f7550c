// Steering limits, input ramps and the steering-method flags.
#include "engine/vehicle/InputRamp.h"
#include "engine/vehicle/SteeringLimiter.h"
#include "engine/vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Works out expected values by hand for three small parts that need no engine or scene: the lock
// allowed at a speed, an input that moves towards its target over time, and the steering-method
// flags. The limiter and the ramp are local to their tests. The flags are static and outlive a
// test, so the last one puts method 0 back.
TEST(SteeringLimiterTest, LockShrinksWithSpeedEitherWay) {
    SteeringLimiter limit;
    limit.maxSteerAngle = 40.f;
    limit.highSpeedSteerAngle = 10.f;
    limit.highSpeed = 100.f;
    EXPECT_FLOAT_EQ(limit.MaxAngle(0.f), 40.f);
    EXPECT_FLOAT_EQ(limit.MaxAngle(100.f), 10.f);
    EXPECT_FLOAT_EQ(limit.MaxAngle(150.f), 10.f);
    EXPECT_FLOAT_EQ(limit.MaxAngle(-30.f), limit.MaxAngle(30.f)) << "reversing steers like driving";
    float previous = limit.MaxAngle(0.f);
    // The lock must fall strictly at each 5 km/h sample from 5 to 100, so a flat stretch or a step
    // in the curve fails even with both ends right.
    for (float v = 5.f; v <= 100.f; v += 5.f) {
        EXPECT_LT(limit.MaxAngle(v), previous) << v;
        previous = limit.MaxAngle(v);
    }
    EXPECT_FLOAT_EQ(limit.Angle(-1.f, 0.f), -40.f);
    EXPECT_FLOAT_EQ(limit.Angle(3.f, 100.f), 10.f) << "input beyond full lock is clamped";
}

TEST(InputRampTest, RisesAtItsRateAndReturnsFaster) {
    InputRamp ramp;
    ramp.riseRate = 2.f;
    ramp.returnRate = 4.f;
    float t = 0.f;
    // The time limit ends the loop should the ramp never arrive. At 2 per second the way from 0 to
    // 1 takes 0.5 s, and at 4 per second the way back takes 0.25 s; the tolerance is one and a
    // half steps.
    while (ramp.Value() < 1.f && t < 5.f) {
        ramp.Update(1.f, 0.01f);
        t += 0.01f;
    }
    EXPECT_NEAR(t, 0.5f, 0.015f);
    t = 0.f;
    while (ramp.Value() > 0.f && t < 5.f) {
        ramp.Update(0.f, 0.01f);
        t += 0.01f;
    }
    EXPECT_NEAR(t, 0.25f, 0.015f);
}

TEST(InputRampTest, TheRateAwayFromTheCentreFallsWithSpeed) {
    InputRamp ramp;
    ramp.riseRate = 2.f;
    ramp.halfRateSpeed = 10.f;
    // The figures fit riseRate * half / (half + |speed|): at 30 that is 2 * 10 / 40 = 0.5. The
    // sign of the speed does not count, and NaN gives the full rate.
    struct Case {
        float speed, rate;
    } cases[] = {{0.f, 2.f}, {10.f, 1.f}, {-10.f, 1.f}, {30.f, 0.5f}, {std::nanf(""), 2.f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ramp.RiseRateAt(c.speed), c.rate) << c.speed << " km/h";
    // 0.5 per second for 0.1 s gives 0.05. The return below starts from there, so its expected
    // value stays at or above zero only while the default returnRate is 5 or less.
    ramp.Update(1.f, 0.1f, 30.f);
    EXPECT_FLOAT_EQ(ramp.Value(), 0.05f);
    ramp.Update(0.f, 0.01f, 30.f);
    EXPECT_FLOAT_EQ(ramp.Value(), 0.05f - ramp.returnRate * 0.01f) << "the way back is as quick at any speed";
    ramp.halfRateSpeed = 0.f;
    EXPECT_FLOAT_EQ(ramp.RiseRateAt(90.f), 2.f) << "0: the same at any speed";
}

TEST(InputRampTest, SwitchingSidesCrossesTheCentreAtTheReturnRate) {
    InputRamp ramp;
    ramp.riseRate = 1.f;
    ramp.returnRate = 5.f;
    ramp.Set(1.f);
    // Going from 1 towards -1 first uses the return rate: 1 - 5 * 0.1 = 0.5, where the rise rate
    // would have left 0.9.
    ramp.Update(-1.f, 0.1f);
    EXPECT_NEAR(ramp.Value(), 0.5f, 1e-5f);
    // One long step may cross the centre and still has to stop exactly at the target.
    ramp.Update(-1.f, 10.f);
    EXPECT_FLOAT_EQ(ramp.Value(), -1.f);
    ramp.Set(7.f);
    EXPECT_FLOAT_EQ(ramp.Value(), 1.f);
    ramp.Update(0.f, 0.f); // no time, no change
    EXPECT_FLOAT_EQ(ramp.Value(), 1.f);
}

TEST(VehicleSettingsTest, SteerMethodIndexSetsExactlyOneFlag) {
    struct Case {
        int index;
        bool wheel, tilt;
    } cases[] = {
        {0, false, false}, {1, true, false}, {2, false, true}, {3, false, false}, {-1, false, false}};
    for (const Case& c : cases) {
        // Both flags start out opposite to what is expected, so a setter that leaves either one
        // untouched fails. Indices 3 and -1 clear both and read back as method 0.
        VehicleSettings::useSteeringWheel = !c.wheel;
        VehicleSettings::useAccelerometer = !c.tilt;
        VehicleSettings::SetSteerMethod(c.index);
        EXPECT_EQ(VehicleSettings::useSteeringWheel, c.wheel) << c.index;
        EXPECT_EQ(VehicleSettings::useAccelerometer, c.tilt) << c.index;
        EXPECT_EQ(VehicleSettings::SteerMethod(), c.wheel ? 1 : c.tilt ? 2 : 0);
    }
    VehicleSettings::SetSteerMethod(0);
}

} // namespace
