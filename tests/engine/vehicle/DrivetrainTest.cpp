// The drivetrain's pure parts: torque curve, engine, gearbox.
#include "engine/vehicle/AutomaticGearbox.h"
#include "engine/vehicle/TorqueCurve.h"
#include "engine/vehicle/VehicleEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Steps the torque curve, the engine and the gearbox on their own, at a fixed time step and
// without a vehicle or physics world. The curve gives a share of torque for an engine speed, the
// engine turns throttle and driven speed into torque, and the gearbox picks a gear from wheel
// speed and throttle. Engine and gearbox carry state from step to step, so their fixtures hold
// inputs steady for a while and then look at the result.
constexpr float DT = 0.02f;

TEST(TorqueCurveTest, InterpolatesBetweenPointsAndHoldsTheEnds) {
    // Given out of order and with a negative value: sorted, and the negative read as 0.
    const TorqueCurve curve({{2000.f, -0.5f}, {1000.f, 1.f}, {500.f, 0.5f}});
    // 750 lies halfway between 0.5 and 1 and gives 0.75. 1500 shows when the negative point is cut
    // to 0: halfway between 1 and 0 is 0.5, where an uncut -0.5 would give 0.25.
    struct Case {
        float rpm, expected;
    } cases[] = {{0.f, 0.5f},    {500.f, 0.5f}, {750.f, 0.75f}, {1000.f, 1.f},
                 {1500.f, 0.5f}, {2000.f, 0.f}, {5000.f, 0.f}};
    for (const Case& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.rpm), c.expected, 1e-5f) << c.rpm;
    // A curve without points gives 1 at the speed asked for, so an empty one leaves the torque
    // unscaled.
    EXPECT_FLOAT_EQ(TorqueCurve().Evaluate(1234.f), 1.f);
}

TEST(TorqueCurveTest, DieselPeaksInTheMiddleAndDiesAboveTheTop) {
    const TorqueCurve diesel = TorqueCurve::Diesel(650.f, 2400.f);
    EXPECT_FLOAT_EQ(diesel.Evaluate(1400.f), 1.f);
    EXPECT_LT(diesel.Evaluate(650.f), 1.f);
    EXPECT_LT(diesel.Evaluate(2400.f), diesel.Evaluate(1400.f));
    // Past the top speed the curve is at zero, so it asks for no drive there.
    EXPECT_FLOAT_EQ(diesel.Evaluate(3000.f), 0.f);
}

class EngineTest : public ::testing::Test {
protected:
    // Only the torque of the last step is kept, so checks after a run see where the engine ended
    // up and not what happened on the way.
    void Run(float seconds, float throttle, float drivenRpm, bool coupled) {
        for (float t = 0.f; t < seconds; t += DT)
            torque = engine.Update(DT, throttle, drivenRpm, coupled);
    }
    VehicleEngine engine;
    float torque = 0.f;
};

TEST_F(EngineTest, CranksForItsStartDurationThenRunsAndStopsWhenKilled) {
    engine.startDuration = 1.f;
    engine.Start();
    EXPECT_TRUE(engine.Starting());
    EXPECT_FALSE(engine.Running());
    // Full throttle during cranking, to show that the pedal neither shortens the start nor
    // produces torque.
    Run(0.9f, 1.f, 0.f, true);
    EXPECT_TRUE(engine.Starting());
    EXPECT_FLOAT_EQ(torque, 0.f) << "no drive while cranking";
    // 0.9 s and 0.2 s add up to 1.1 s, just past the start duration of 1 s.
    Run(0.2f, 0.f, 0.f, true);
    EXPECT_FALSE(engine.Starting());
    EXPECT_TRUE(engine.Running());
    Run(1.f, 0.f, 0.f, true);
    EXPECT_NEAR(engine.Rpm(), engine.idleRpm, 10.f);

    engine.Start(); // already running: nothing changes
    EXPECT_FALSE(engine.Starting());
    engine.Kill();
    EXPECT_FALSE(engine.Starting());
    EXPECT_FALSE(engine.Running());
    // The throttle stays open after the kill: a stopped engine must ignore it and run down to
    // exactly zero.
    Run(3.f, 1.f, 0.f, true);
    EXPECT_FLOAT_EQ(torque, 0.f);
    EXPECT_FLOAT_EQ(engine.Rpm(), 0.f);
}

TEST_F(EngineTest, KillingWhileCrankingStopsTheStart) {
    engine.Start();
    Run(0.3f, 0.f, 0.f, true);
    // Kill has to cancel the pending start too; otherwise the engine would come to life during the
    // run that follows.
    engine.Kill();
    Run(2.f, 0.f, 0.f, true);
    EXPECT_FALSE(engine.Running());
    EXPECT_FALSE(engine.Starting());
}

TEST_F(EngineTest, TorqueDependsOnThrottleClutchAndGovernor) {
    // Skips the cranking, so the first step can already give torque.
    engine.SetRunning();
    struct Case {
        const char* what;
        float throttle, drivenRpm;
        bool coupled;
        int sign; // expected sign of the torque
    } cases[] = {
        {"full throttle in the middle of the range drives", 1.f, 1400.f, true, 1},
        {"closed throttle above idle brakes", 0.f, 2000.f, true, -1},
        {"closed throttle at idle neither drives nor brakes", 0.f, 500.f, true, 0},
        {"the governor cuts the drive at the top", 1.f, 2500.f, true, 0},
        {"an open clutch passes nothing", 1.f, 1400.f, false, 0},
    };
    for (const Case& c : cases) {
        // The engine is shared by all cases and keeps its speed from the one before. Half a second
        // lets it settle on the new inputs before the torque is judged.
        Run(0.5f, c.throttle, c.drivenRpm, c.coupled);
        if (c.sign > 0)
            EXPECT_GT(torque, 0.f) << c.what;
        else if (c.sign < 0)
            EXPECT_LT(torque, 0.f) << c.what;
        else
            EXPECT_FLOAT_EQ(torque, 0.f) << c.what;
    }
}

TEST_F(EngineTest, EngineBrakingGrowsWithEngineSpeedAndStaysBelowTheDrive) {
    engine.SetRunning();
    const float low = engine.Update(DT, 0.f, 1000.f, true);
    const float high = engine.Update(DT, 0.f, 2300.f, true);
    // Braking torque is negative, so the stronger braking at 2300 rpm is the smaller number.
    EXPECT_LT(high, low);
    EXPECT_LT(-high, engine.maxTorque * 0.5f);
}

TEST_F(EngineTest, PullingAwayTheEngineRevsAboveTheWheels) {
    engine.SetRunning();
    // The driven side stands still while coupled, as when pulling away. The engine must not be
    // dragged down to zero with it: it revs above idle, stays under its maximum and gives over
    // half its torque.
    Run(1.f, 1.f, 0.f, true);
    EXPECT_GT(engine.Rpm(), engine.idleRpm + 200.f);
    EXPECT_LT(engine.Rpm(), engine.maxRpm);
    EXPECT_GT(torque, engine.maxTorque * 0.5f);
}

class GearboxTest : public ::testing::Test {
protected:
    // Round figures that can be worked by hand. Gear 0 has a total ratio of 5 * 4 = 20, so at full
    // throttle it shifts up at 2000 / 20 = 100 wheel rpm. Gear 1 has 12 and takes over at 1200
    // rpm, above the down point of 1000, so the box has no cause to go back.
    GearboxTest() {
        box.ratios = {5.f, 3.f, 2.f, 1.4f, 1.f};
        box.finalDrive = 4.f;
        box.shiftUpRpm = 2000.f;
        box.shiftDownRpm = 1000.f;
        box.shiftTime = 0.3f;
        box.settleTime = 0.5f;
    }
    // Steps with the wheels turning at `wheelRpm`; counts the shifts.
    int Hold(float seconds, float wheelRpm, float throttle = 1.f, bool reverse = false) {
        int shifts = 0;
        for (float t = 0.f; t < seconds; t += DT) {
            const int before = box.Gear();
            box.Update(DT, wheelRpm, throttle, reverse);
            if (box.Gear() != before) ++shifts;
        }
        return shifts;
    }
    AutomaticGearbox box;
};

TEST_F(GearboxTest, AcceleratingClimbsThroughEveryGearInOrder) {
    int gear = box.Gear();
    int shifts = 0;
    // Wheel speed rises by 25 rpm a second. Gears 0 and 1 reach their up points at 100 and about
    // 167 wheel rpm, more than two seconds apart, which leaves ample room for the shift and settle
    // times.
    for (float wheelRpm = 0.f; wheelRpm < 600.f; wheelRpm += 0.5f) {
        box.Update(DT, wheelRpm, 1.f, false);
        if (box.Gear() != gear) {
            EXPECT_EQ(box.Gear(), gear + 1) << "one gear at a time, upwards";
            // The gear number changes at the beginning of a shift, so the box already counts as
            // shifting in that same step.
            EXPECT_TRUE(box.Shifting());
            ++shifts;
            gear = box.Gear();
        }
    }
    EXPECT_EQ(shifts, box.GearCount() - 1);
    EXPECT_EQ(box.Gear(), box.GearCount() - 1);
}

TEST_F(GearboxTest, AShiftTakesTheShiftTime) {
    // Lets the box settle at a standstill, so the next step is free to shift.
    Hold(1.f, 0.f);
    box.Update(DT, 110.f, 1.f, false); // 110 * 5 * 4 = 2200 rpm: over the up point
    ASSERT_EQ(box.Gear(), 1);
    float shifting = 0.f;
    // At 110 wheel rpm gear 1 turns the engine at 1320 rpm, inside the band, so no second shift
    // stretches the measured time. The limit of 2 s ends the loop if the shift never does.
    while (box.Shifting() && shifting < 2.f) {
        box.Update(DT, 110.f, 1.f, false);
        shifting += DT;
    }
    EXPECT_NEAR(shifting, box.shiftTime, DT * 1.5f);
}

TEST_F(GearboxTest, DoesNotHuntAroundAShiftPoint) {
    // Wheel speed wobbling across gear 0's up point; in the wide box the
    // next gear would drop the engine under its down point.
    struct Case {
        const char* what;
        std::vector<float> ratios;
    } cases[] = {{"close ratios", {5.f, 3.f, 2.f}}, {"wide ratios", {5.f, 1.8f, 1.f}}};
    for (const Case& c : cases) {
        box.ratios = c.ratios;
        box.Reset();
        int shifts = 0;
        for (int i = 0; i < 1000; ++i) {
            // Swings between 92 and 108 wheel rpm, which is 1840 to 2160 engine rpm in gear 0.
            // With close ratios gear 1 gives 1104 to 1296 and can be kept. With wide ones it gives
            // at most about 778, under the down point, so a box looking only at the up point would
            // shift to and fro.
            const float wheelRpm = 100.f + 8.f * std::sin(static_cast<float>(i) * 0.7f);
            const int before = box.Gear();
            box.Update(DT, wheelRpm, 1.f, false);
            if (box.Gear() != before) ++shifts;
        }
        EXPECT_LE(shifts, 1) << c.what;
    }
}

TEST_F(GearboxTest, SlowingToAStopComesBackToTheLowestGear) {
    for (float wheelRpm = 0.f; wheelRpm < 500.f; wheelRpm += 1.f)
        box.Update(DT, wheelRpm, 1.f, false);
    ASSERT_GT(box.Gear(), 2);
    // Hard braking: from 500 to 0 wheel rpm in 3 s.
    for (float wheelRpm = 500.f; wheelRpm > 0.f; wheelRpm -= 500.f * DT / 3.f)
        box.Update(DT, wheelRpm, 0.f, false);
    // Half a second at rest gives the box time to finish coming down before the gear is checked.
    Hold(0.5f, 0.f, 0.f);
    EXPECT_EQ(box.Gear(), 0);
}

TEST_F(GearboxTest, PressingOnHoldsAGearLongerThanLiftingOff) {
    // Gear 0 at a steady engine speed, given as a share of shiftUpRpm.
    struct Case {
        const char* what;
        float throttle, rpmShare;
        bool shifts;
    } cases[] = {
        {"full throttle short of the up point holds", 1.f, 0.95f, false},
        {"full throttle past the up point shifts", 1.f, 1.02f, true},
        {"half throttle holds a little below it", 0.5f, 0.9f, false},
        {"half throttle shifts a little nearer", 0.5f, 0.95f, true},
        {"lifted off, the same engine speed shifts early", 0.f, 0.9f, true},
        {"lifted off, well below it holds", 0.f, 0.8f, false},
    };
    for (const Case& c : cases) {
        box.Reset();
        // Turns the share into wheel speed for gear 0: 0.95 * 2000 / 20 = 95. The cases close in
        // on the up point from both sides: between 0.95 and 1.02 at full throttle, 0.9 and 0.95 at
        // half, 0.8 and 0.9 lifted off. Even at 0.9 gear 1 runs at 1080 rpm, above the down point,
        // so an early shift is not undone.
        const float wheelRpm = c.rpmShare * box.shiftUpRpm / box.TotalRatio(0, false);
        Hold(0.5f, wheelRpm, c.throttle);
        EXPECT_EQ(box.Gear(), c.shifts ? 1 : 0) << c.what;
    }
}

TEST_F(GearboxTest, SettledGearKeepsTheEngineInsideItsBand) {
    for (float wheelRpm : {30.f, 120.f, 200.f, 300.f, 420.f}) {
        box.Reset();
        // Four shifts of 0.3 s with 0.5 s of settling come to 3.2 s, so six seconds are enough to
        // climb from gear 0 to any gear.
        Hold(6.f, wheelRpm, 0.5f);
        const float rpm = box.EngineRpmFromWheels(wheelRpm, box.Gear(), false);
        // Gear 0 has nothing below it and may run under the down point: 30 wheel rpm is only 600
        // engine rpm. In the same way the top gear has no upper limit to keep.
        if (box.Gear() > 0) {
            EXPECT_GE(rpm, box.shiftDownRpm) << wheelRpm;
        }
        if (box.Gear() + 1 < box.GearCount()) {
            EXPECT_LE(rpm, box.shiftUpRpm) << wheelRpm;
        }
    }
}

TEST_F(GearboxTest, ReverseStaysInGearZeroAndRatiosArePositive) {
    Hold(1.f, 300.f);
    ASSERT_GT(box.Gear(), 0);
    // The wheels turn as fast as before, a speed that had just brought a higher gear; reverse must
    // override that and not shift up again.
    Hold(2.f, 300.f, 1.f, true);
    EXPECT_EQ(box.Gear(), 0);
    box.reverseRatio = -4.f; // a sign in the data must not turn the drive around
    EXPECT_GT(box.TotalRatio(true), 0.f);
    // Wheels turning backwards still give a positive engine speed: 10 * 5 * 4 = 200.
    EXPECT_FLOAT_EQ(box.EngineRpmFromWheels(-10.f, 0, false), 10.f * 5.f * 4.f);
}

TEST_F(GearboxTest, EmptyRatioListStaysInGearZero) {
    box.ratios.clear();
    Hold(1.f, 500.f);
    EXPECT_EQ(box.Gear(), 0);
    // Without a list the gear's own ratio counts as 1, which leaves the final drive of 4.
    EXPECT_FLOAT_EQ(box.TotalRatio(false), 4.f);
}

} // namespace
