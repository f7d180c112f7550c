// The day/night cycle's timing with the scene defaults, what each state
// does to the sky, the ambient and the sprites, and the cycle held still.
#include "game/Manager/SkyManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// Writes down every sky event with the game time it came at.
struct SkyProbe : engine::Component {
    // The blend is copied at the moment of the event, as the sky's own value has moved on by the
    // time a test looks.
    struct Heard {
        std::string what;
        double time;
        float blend;
    };
    std::vector<Heard> heard;

    void Note(const char* what) {
        SkyManager* sky = SkyManager::_Instance.Get();
        // -1 lies outside the blend's range of 0 to 1 and marks an event heard while no sky was
        // registered.
        heard.push_back({what, engine::Time::GameTime(), sky ? sky->blend : -1.f});
    }
    void Day() { Note("day"); }
    void Night() { Note("night"); }
    void Almost() { Note("almost"); }

    void OnEnable() override {
        SkyManager::OnDay.Subscribe(this, &SkyProbe::Day);
        SkyManager::OnNight.Subscribe(this, &SkyProbe::Night);
        SkyManager::OnAlmost.Subscribe(this, &SkyProbe::Almost);
    }
    void OnDisable() override {
        // The events are static and outlive the probe, so each subscription made on enabling is
        // taken back here.
        SkyManager::OnDay.Unsubscribe(this, &SkyProbe::Day);
        SkyManager::OnNight.Unsubscribe(this, &SkyProbe::Night);
        SkyManager::OnAlmost.Unsubscribe(this, &SkyProbe::Almost);
    }
};

class SkyTest : public DriveFixture {
protected:
    SkyTest() {
        engine::RenderSettings::Reset();
        engine::RenderSettings::skybox = engine::RenderSettings::CreateDefaultSky();
        // The probe listens before a test makes its sky, so the day announced in the sky's first
        // frame is heard too.
        probe = engine::SceneObject::Create("Probe")->AddComponent<SkyProbe>();
    }
    ~SkyTest() override { engine::RenderSettings::Reset(); }

    SkyManager* MakeSky(bool cycle) {
        engine::SceneObject* object = engine::SceneObject::Create("Sky");
        // Inactive until the cycle flag and the sprite material are set, so the manager is not
        // enabled with its defaults.
        object->SetActive(false);
        SkyManager* sky = object->AddComponent<SkyManager>();
        sky->dayNightCycle = cycle;
        sprites = engine::Material::Create("Unlit");
        sky->spriteMat = sprites;
        object->SetActive(true);
        return sky;
    }

    // Frame by frame until `until` seconds of game time, noting the game
    // time of each frame in which the blend changed.
    std::vector<double> BlendSteps(const SkyManager& sky, double until) {
        std::vector<double> steps;
        float last = sky.blend;
        // The small margin keeps rounding in the summed frame times from adding one frame past the
        // end. Two steps within one frame would be noted as one, so FRAME has to stay shorter than
        // the second between steps.
        while (engine::Time::GameTime() < until - 1e-9) {
            engine.RunFrames(1, FRAME);
            if (sky.blend != last) steps.push_back(engine::Time::GameTime());
            last = sky.blend;
        }
        return steps;
    }

    SkyProbe* probe;
    std::shared_ptr<engine::Material> sprites;
};

TEST_F(SkyTest, WithoutASkyTheStateIsNone) {
    EXPECT_EQ(SkyManager::TimeState(), eDAY_STATE::NONE);
}

TEST_F(SkyTest, ADriveGoesThroughDuskNightAndDawnOnTheDefaultTimes) {
    SkyManager* sky = MakeSky(true);
    engine.RunFrames(1, FRAME);
    ASSERT_EQ(probe->heard.size(), 1u);
    ASSERT_EQ(probe->heard[0].what, "day");
    // Times below count from the day's announcement, not from zero, as a frame has already run by
    // then.
    const double start = probe->heard[0].time;

    const std::vector<double> steps = BlendSteps(*sky, start + 400.0);
    // 121 dusk steps a second apart from 60 s, then 121 dawn steps from
    // 240 s: in single precision 120 steps of 1/120 stay just short of the
    // end, and the clamp of the next one reaches it.
    ASSERT_EQ(steps.size(), 242u);
    // The 121 dusk steps have 120 gaps of a second: the first is at 60 and the last at 180. Night
    // holds for 60 s, so the dawn starts at 240 and ends at 360.
    EXPECT_NEAR(steps.front() - start, 60.0, 1e-6) << "the first dusk step waits the whole day";
    EXPECT_NEAR(steps[120] - start, 180.0, 1e-6);
    EXPECT_NEAR(steps[121] - start, 240.0, 1e-6);
    EXPECT_NEAR(steps.back() - start, 360.0, 1e-6);

    struct Expected {
        const char* what;
        double at;
        float blend;
    };
    // The 85th dusk step comes 84 s after the first, at 60 + 84 = 144, with a blend of about
    // 0.708. The 84th stands at about 0.7 and does not pass it yet.
    const std::vector<Expected> expected{
        {"day", 0.0, 0.f},     {"almost", 144.0, 85.f / 120.f},  // the 85th step passes 0.7 of the dusk
        {"night", 180.0, 1.f}, {"almost", 240.0, 119.f / 120.f}, // dawn: with its first step
        {"day", 360.0, 0.f},
    };
    ASSERT_EQ(probe->heard.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(probe->heard[i].what, expected[i].what);
        EXPECT_NEAR(probe->heard[i].time - start, expected[i].at, 1e-6);
        EXPECT_NEAR(probe->heard[i].blend, expected[i].blend, 1e-4f);
    }
    EXPECT_EQ(sky->timeState, eDAY_STATE::DAY);
    // The material's own value is checked as well, since the field could be right while the sky
    // drawn is not.
    EXPECT_EQ(sky->sky->GetFloat(SkyManager::BLEND), 0.f);
}

TEST_F(SkyTest, ThePauseStretchesEveryHoldAndStepAHundredfold) {
    // At this scale a frame of 0.25 real seconds moves the game by 0.0025 s, so the day's 60 s
    // take 6000 real seconds, or 24000 frames. The measuring uses real time, because game time
    // would show the usual 60.
    engine::Time::SetTimeScale(0.01f);
    SkyManager* sky = MakeSky(true);
    engine.RunFrames(1, 0.25);
    const double start = engine::Time::RealTime();
    float last = sky->blend;
    std::vector<double> steps;
    while (steps.size() < 2) {
        engine.RunFrames(1, 0.25);
        if (sky->blend != last) steps.push_back(engine::Time::RealTime() - start);
        last = sky->blend;
    }
    // 60 s of day and 1 s between steps, in real seconds.
    EXPECT_NEAR(steps[0], 6000.0, 0.5);
    EXPECT_NEAR(steps[1] - steps[0], 100.0, 0.5);
    // The scale is global, so it is put back; the EXPECT checks above do not leave the test when
    // they fail, so this line is still reached.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(SkyTest, WithTheCycleOffTheDayStaysAndNoTimerRuns) {
    SkyManager* sky = MakeSky(false);
    engine.RunFrames(1, FRAME);
    EXPECT_FALSE(sky->IsInvoking(&SkyManager::SetTransition));
    // Longer than the whole cycle of 360 s, so a timer left running would have shown up as a
    // second event.
    Run(400.f);
    EXPECT_EQ(sky->blend, 0.f);
    EXPECT_EQ(sky->timeState, eDAY_STATE::DAY);
    ASSERT_EQ(probe->heard.size(), 1u) << "the day is announced once";
    EXPECT_EQ(probe->heard[0].what, "day");
}

TEST_F(SkyTest, EachStateSetsTheSkyTheSpritesAndTheAmbient) {
    SkyManager* sky = MakeSky(true);
    engine.RunFrames(1, FRAME);
    // A grey that is neither the day's nor the night's ambient, so a colour set exactly can be
    // told from one moved a single step.
    engine::RenderSettings::ambientLight = {0.9f, 0.9f, 0.9f, 1.f};

    sky->SetNight();
    EXPECT_EQ(sky->sky->GetFloat(SkyManager::BLEND), 1.f);
    EXPECT_EQ(sprites->GetColor(), sky->spriteNightColor);
    EXPECT_EQ(engine::RenderSettings::ambientLight, sky->nightAmbientColor) << "night is set exactly";
    // The target belongs to the fade that comes next, not to the state just entered; the
    // multiplier of -1 makes the blend run back down.
    EXPECT_EQ(sky->targetAmbient, sky->defaultAmbientColor) << "the dawn fades towards the day";
    EXPECT_EQ(sky->transitionMultiplier, -1.f);

    engine::RenderSettings::ambientLight = {0.9f, 0.9f, 0.9f, 1.f};
    sky->SetDay();
    EXPECT_EQ(sky->sky->GetFloat(SkyManager::BLEND), 0.f);
    EXPECT_EQ(sprites->GetColor(), sky->defaultSpriteColor);
    // The day's ambient is only moved one step, towards the coming dusk's target.
    const float k = 2.5f / 120.f;
    EXPECT_NEAR(engine::RenderSettings::ambientLight.r, 0.9f + (0.41f - 0.9f) * k, 1e-6f);
    EXPECT_EQ(sky->targetAmbient, sky->nightAmbientColor);
    EXPECT_EQ(sky->waitDuration, sky->dayDuration);
}

TEST_F(SkyTest, ADuskBringsTheAmbientMostOfTheWayAndNightSetsItExactly) {
    engine::RenderSettings::ambientLight = engine::Color::White();
    SkyManager* sky = MakeSky(true);
    engine.RunFrames(1, FRAME);
    // The first step falls at 60 s and the 120th at 179 s, so this stops a second before the 121st
    // step brings the night.
    Run(60.f + 119.f); // the dusk's first 120 steps
    // One step at the day's start and 120 in the dusk.
    const float k = 2.5f / 120.f;
    // A step leaves 1 - k of the distance, so after 121 steps about 0.078 of it is left: 0.41 +
    // 0.59 * 0.078 is about 0.456.
    const float afterSteps = 0.41f + (1.f - 0.41f) * std::pow(1.f - k, 121.f);
    EXPECT_NEAR(engine::RenderSettings::ambientLight.r, afterSteps, 0.01f);
    EXPECT_GT(engine::RenderSettings::ambientLight.r, 0.41f + 0.01f) << "only approached, about 92 %";
    Run(2.f);
    EXPECT_EQ(sky->timeState, eDAY_STATE::NIGHT);
    EXPECT_EQ(engine::RenderSettings::ambientLight, sky->nightAmbientColor);
}

TEST_F(SkyTest, ASkyStartsAtTheHourItIsGiven) {
    struct Case {
        float startBlend;
        eDAY_STATE state;
        float blend;
        double firstStepAfter; // seconds
    };
    // Started at blend 1 the sky is in its night and holds it for 60 s before the dawn's first
    // step. At 0.5 it is in the middle of the dusk, which still counts as DAY, and goes on after
    // one second.
    for (const Case c : {Case{1.f, eDAY_STATE::NIGHT, 1.f, 60.0}, Case{0.5f, eDAY_STATE::DAY, 0.5f, 1.0}}) {
        SCOPED_TRACE(c.startBlend);
        engine::RenderSettings::ambientLight = engine::Color::White();
        SkyManager* sky = MakeSky(true);
        // Set after the object was enabled but before its first frame, which is early enough: the
        // sky takes its starting hour in that frame.
        sky->startBlend = c.startBlend;
        engine.RunFrames(1, FRAME);
        const double start = engine::Time::GameTime();
        EXPECT_EQ(sky->timeState, c.state);
        EXPECT_EQ(sky->blend, c.blend);
        EXPECT_EQ(sky->sky->GetFloat(SkyManager::BLEND), c.blend);
        EXPECT_LT(engine::RenderSettings::ambientLight.r, 1.f) << "the ambient of the hour";
        // 70 s reaches past the longer of the two waits, so both cases have at least one step to
        // measure.
        const std::vector<double> steps = BlendSteps(*sky, start + 70.0);
        ASSERT_FALSE(steps.empty());
        EXPECT_NEAR(steps.front() - start, c.firstStepAfter, FRAME);
        engine::SceneObject::Destroy(&sky->Owner());
        // One frame after the destroy lets the old sky go before the next case makes its own, as
        // both would use the same static instance.
        engine.RunFrames(1, FRAME);
    }
}

} // namespace
