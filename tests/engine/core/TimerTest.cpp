#include "engine/core/Engine.h"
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
    EXPECT_NEAR(real, 1.0, 1.0 / 60.0 + 1e-6);
    engine.RunFrames(120, 1.f / 60.f);
    EXPECT_EQ(alarm->rings.size(), 1u);
    EXPECT_FALSE(alarm->IsInvoking(&Alarm::Ring));
}

TEST_F(TimerTest, AtThePauseTimeScaleAThreeSecondTimerTakesThreeHundredSeconds) {
    Time::SetTimeScale(0.01f);
    alarm->Invoke(&Alarm::Ring, 3.f);
    const double real = RealSecondsUntil([&] { return !alarm->rings.empty(); }, 400.0);
    EXPECT_NEAR(real, 300.0, 0.05);
}

TEST_F(TimerTest, RepeatingTimerFiresEveryIntervalUntilCancelled) {
    alarm->InvokeRepeating(&Alarm::Tick, 0.5f, 0.25f);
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
    engine.RunFrames(30, 1.f / 60.f);
    EXPECT_TRUE(alarm->rings.empty());
    EXPECT_EQ(alarm->ticks.size(), 1u);
}

TEST_F(TimerTest, DeactivatingTheObjectDropsItsTimers) {
    alarm->Invoke(&Alarm::Ring, 0.1f);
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
    EXPECT_NEAR(stepper->steps, 50, 1);
    Time::SetTimeScale(0.01f);
    stepper->steps = 0;
    engine.RunFrames(600, 1.f / 60.f); // ten real seconds = 0.1 game seconds
    EXPECT_NEAR(stepper->steps, 5, 1);
}

} // namespace
