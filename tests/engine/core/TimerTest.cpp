/*
 * Checks when delayed and repeating calls fire, measured in game time, and how game time relates
 * to frames, time scale and fixed physics steps. An Alarm component notes the game time of each
 * call it gets, in one list for each of its two methods. Tests schedule calls on it, step the
 * engine and compare the lists with hand-computed frame counts. Time scale and fixed step are set
 * through the static Time functions, so tests set them after their engine exists.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Alarm : Component {
    std::vector<double> rings;
    std::vector<double> ticks;
    void Ring() { rings.push_back(Time::GameTime()); }
    void Tick() { ticks.push_back(Time::GameTime()); }
};

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        engine.Scenes().Register("S", [](SceneBuild&) {});
        engine.Scenes().Load("S");
        object = SceneObject::Create("alarm");
        alarm = object->AddComponent<Alarm>();
    }
    // Real seconds until `done`, stepping 1/60 s frames.
    double RealSecondsUntil(const std::function<bool()>& done, double limit) {
        const double start = engine.TimeData().realTime;
        // The limit keeps a timer that never fires from looping forever; the caller then sees a
        // time close to the limit and fails.
        while (!done() && engine.TimeData().realTime - start < limit)
            engine.Frame(1.f / 60.f);
        return engine.TimeData().realTime - start;
    }
    Engine engine;
    SceneObject* object;
    Alarm* alarm;
};

TEST_F(TimerTest, OneShotFiresOnceAfterItsDelayInGameTime) {
    alarm->Invoke(&Alarm::Ring, 1.f);
    EXPECT_TRUE(alarm->IsInvoking(&Alarm::Ring));
    const double real = RealSecondsUntil([&] { return !alarm->rings.empty(); }, 5.0);
    // A timer can fire only on a frame, so up to one frame of error is allowed.
    EXPECT_NEAR(real, 1.0, 1.0 / 60.0 + 1e-6);
    // Two more seconds, to show that the call does not come again.
    engine.RunFrames(120, 1.f / 60.f);
    EXPECT_EQ(alarm->rings.size(), 1u);
    EXPECT_FALSE(alarm->IsInvoking(&Alarm::Ring));
}

TEST_F(TimerTest, AtThePauseTimeScaleAThreeSecondTimerTakesThreeHundredSeconds) {
    Time::SetTimeScale(0.01f);
    alarm->Invoke(&Alarm::Ring, 3.f);
    // 3 game seconds at a scale of 0.01 are 3 / 0.01 = 300 real ones, and the limit of 400 leaves
    // room to see a late one.
    const double real = RealSecondsUntil([&] { return !alarm->rings.empty(); }, 400.0);
    EXPECT_NEAR(real, 300.0, 0.05);
}

TEST_F(TimerTest, RepeatingTimerFiresEveryIntervalUntilCancelled) {
    alarm->InvokeRepeating(&Alarm::Tick, 0.5f, 0.25f);
    // 63 / 60 = 1.05 s, which is past the third tick and well short of the fourth at 1.25 s.
    engine.RunFrames(63, 1.f / 60.f);   // a little over one second
    ASSERT_EQ(alarm->ticks.size(), 3u); // 0.5, 0.75, 1.0
    EXPECT_NEAR(alarm->ticks[1] - alarm->ticks[0], 0.25, 1.0 / 60.0 + 1e-6);
    alarm->CancelInvoke(&Alarm::Tick);
    engine.RunFrames(60, 1.f / 60.f);
    EXPECT_EQ(alarm->ticks.size(), 3u);
}

TEST_F(TimerTest, CancellingAnOperationCancelsEveryPendingCallOfItOnly) {
    alarm->Invoke(&Alarm::Ring, 0.1f);
    alarm->Invoke(&Alarm::Ring, 0.2f);
    alarm->Invoke(&Alarm::Tick, 0.2f);
    alarm->CancelInvoke(&Alarm::Ring);
    EXPECT_FALSE(alarm->IsInvoking(&Alarm::Ring));
    EXPECT_TRUE(alarm->IsInvoking(&Alarm::Tick));
    // Half a second, well past both delays, so a cancelled call would have shown itself.
    engine.RunFrames(30, 1.f / 60.f);
    EXPECT_TRUE(alarm->rings.empty());
    EXPECT_EQ(alarm->ticks.size(), 1u);
}

TEST_F(TimerTest, FiresOnTheVeryFrameWhoseGameTimeReachesItsDelay) {
    // Float seconds summed frame by frame fall short of the delay (25 x
    // 0.02f is 0.49999999), and a timer due exactly now must not wait for
    // the next frame: either costs a whole frame.
    struct Case {
        double frame;
        float delay;
        int frames;
    };
    // The expected count is delay / frame, as in 0.06 / 0.02 = 3. A zero delay still waits for the
    // next frame and does not fire inside Invoke.
    const Case cases[] = {
        {0.02, 0.5f, 25},
        {0.02, 0.06f, 3},
        {0.02, 0.1f, 5},
        {1.0 / 60.0, 1.f, 60},
        {0.1, 0.3f, 3},
        {0.05, 0.05f, 1},
        {0.02, 0.02f, 1},
        {0.02, 0.f, 1},
        {0.03f, 0.3f, 10}, // frames of a float that
                           // holds 0.0299999993 s
        {1.f / 60.f, 1.f, 60},
    };
    for (const Case& c : cases) {
        // The engine is shared by all rows, so each timer starts from the game time the previous
        // row left, and the rule must hold at any start time.
        alarm->rings.clear();
        alarm->Invoke(&Alarm::Ring, c.delay);
        int frames = 0;
        while (alarm->rings.empty() && frames < 1000) {
            engine.Frame(c.frame);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.delay << " s at frames of " << c.frame << " s";
    }
}

TEST_F(TimerTest, RepeatingTimerKeepsItsBeatOverAMinuteOfFrames) {
    alarm->InvokeRepeating(&Alarm::Tick, 0.5f, 0.5f);
    engine.RunFrames(3000, 0.02); // one minute
    // 60 s / 0.5 s = 120 ticks. A beat counted from each late firing would drift and lose some.
    ASSERT_EQ(alarm->ticks.size(), 120u);
    EXPECT_DOUBLE_EQ(alarm->ticks.back(), 60.0) << "the last tick is on time, not a frame late";
}

TEST_F(TimerTest, ATimerStartedWhileItsObjectIsInactiveNeverFires) {
    struct Case {
        const char* how;
        bool objectActive;
        bool parentActive;
        bool componentEnabled;
        bool fires;
    };
    // A timer needs its object and the object's parent active; a disabled component does not hold
    // it back.
    const Case cases[] = {
        {"object inactive", false, true, true, false},
        {"parent inactive", true, false, true, false},
        {"component disabled only", true, true, false, true},
    };
    for (const Case& c : cases) {
        SceneObject* parent = SceneObject::Create("parent");
        SceneObject* child = SceneObject::Create("child", parent);
        auto* timer = child->AddComponent<Alarm>();
        child->SetActive(c.objectActive);
        parent->SetActive(c.parentActive);
        timer->SetEnabled(c.componentEnabled);
        // Made anew for each row, so that a message from an earlier row cannot satisfy this one.
        LogCapture log;
        timer->Invoke(&Alarm::Ring, 0.1f);
        timer->InvokeRepeating(&Alarm::Tick, 0.1f, 0.1f);
        EXPECT_EQ(timer->IsInvoking(&Alarm::Ring), c.fires) << c.how;
        EXPECT_EQ(log.Contains("timer not started: \"child\" is inactive"), !c.fires) << c.how;
        // With everything active again, 30 frames give 0.6 s. A timer that had merely been put off
        // would fire now.
        child->SetActive(true);
        parent->SetActive(true);
        engine.RunFrames(30, 0.02);
        EXPECT_EQ(timer->rings.size(), c.fires ? 1u : 0u) << c.how;
        EXPECT_EQ(timer->ticks.empty(), !c.fires) << c.how;
        // The pair is removed and a frame run, so the next row starts without it.
        SceneObject::Destroy(parent);
        engine.Frame(0.02);
    }
}

TEST_F(TimerTest, AfterASlowFrameGameTimeGoesNoFurtherThanTheFixedSteps) {
    struct Stepper : Component {
        int steps = 0;
        void OnFixedUpdate() override { ++steps; }
    };
    // In the hitch row 0.25 / 0.02 is 12.5 steps. Eight are run, giving 0.16 s, the half step of
    // 0.01 s is carried and the other four are dropped, so game time is 0.17. At half speed 0.125
    // s makes six steps with 0.005 s carried. With 0.01 s steps 25 would be due, and eight make
    // 0.08.
    struct Case {
        const char* what;
        double frame;
        float fixedDelta;
        float timeScale;
        int steps;
        double gameTime;
    };
    // The cap is 8 steps a frame; a frame longer than 0.25 s counts as 0.25 s.
    const Case cases[] = {
        {"within the cap", 0.1, 0.02f, 1.f, 5, 0.1},
        {"a hitch: 8 steps, the fraction of a step carried", 0.25, 0.02f, 1.f, 8, 0.17},
        {"a longer hitch counts as 0.25 s", 2.0, 0.02f, 1.f, 8, 0.17},
        {"slow motion fits the cap", 0.25, 0.02f, 0.5f, 6, 0.125},
        {"short steps meet the cap sooner", 0.25, 0.01f, 1.f, 8, 0.08},
    };
    for (const Case& c : cases) {
        // Each row needs game time to start at zero, because the expected values are absolute.
        Engine fresh;
        fresh.Scenes().Register("S", [](SceneBuild&) {});
        fresh.Scenes().Load("S");
        auto* stepper = SceneObject::Create("stepper")->AddComponent<Stepper>();
        auto* timer = stepper->Owner().AddComponent<Alarm>();
        Time::SetFixedDeltaTime(c.fixedDelta);
        Time::SetTimeScale(c.timeScale);
        // Due just after the last simulated step: physics has not reached it.
        timer->Invoke(&Alarm::Ring, static_cast<float>(c.steps * c.fixedDelta) + 0.03f);
        // In the hitch row the timer is due at 0.16 + 0.03 = 0.19 s. Game time stops at 0.17, but
        // without the cap it would reach 0.25 and the timer would fire.
        fresh.Frame(c.frame);
        EXPECT_EQ(stepper->steps, c.steps) << c.what;
        EXPECT_NEAR(Time::GameTime(), c.gameTime, 1e-9) << c.what;
        EXPECT_NEAR(Time::DeltaTime(), c.gameTime, 1e-6)
            << c.what << ": the frame's delta is what game time moved";
        EXPECT_TRUE(timer->rings.empty()) << c.what << ": a timer must not run ahead of the physics";
        // What remains is the carried fraction, 0.17 - 0.16 = 0.01 in the hitch row. It is never
        // negative and always less than one step.
        const double ahead = Time::GameTime() - fresh.TimeData().fixedTime;
        EXPECT_GE(ahead, 0.0) << c.what;
        EXPECT_LT(ahead, c.fixedDelta) << c.what;
    }
}

TEST_F(TimerTest, DeactivatingTheObjectDropsItsTimers) {
    alarm->Invoke(&Alarm::Ring, 0.1f);
    // Off and on again with no frame between, so the timer must be dropped at the moment of
    // deactivation.
    object->SetActive(false);
    object->SetActive(true);
    engine.RunFrames(30, 1.f / 60.f);
    EXPECT_TRUE(alarm->rings.empty());
}

TEST_F(TimerTest, FixedStepsFollowGameTimeWithTheRemainderCarried) {
    struct Stepper : Component {
        int steps = 0;
        void OnFixedUpdate() override { ++steps; }
    };
    Stepper* stepper = object->AddComponent<Stepper>();
    engine.Frame(1.f / 60.f); // starts it
    stepper->steps = 0;
    engine.RunFrames(60, 1.f / 60.f);
    // One second holds 50 steps of 0.02 s; the fraction carried in or out can shift the count by
    // one.
    EXPECT_NEAR(stepper->steps, 50, 1);
    Time::SetTimeScale(0.01f);
    stepper->steps = 0;
    engine.RunFrames(600, 1.f / 60.f); // ten real seconds = 0.1 game seconds
    // 0.1 s / 0.02 s = 5 steps. One frame adds about 0.00017 game seconds, far less than a step,
    // so without the carried remainder there would be none at all.
    EXPECT_NEAR(stepper->steps, 5, 1);
}

} // namespace
