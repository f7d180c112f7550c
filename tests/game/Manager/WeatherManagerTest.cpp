// The weather's states and the rules that cancel or skip them: which
// quality lets it in, timers restarted and left to fire idly, the fades
// from and back to the day's or night's light, the rain around the bus,
// the thunder, and the day/night cycle held while it lasts.
#include "game/Manager/WeatherManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/UIManager.h"
#include "game/Widgets/RainParticleController.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// On the weather's object: the lightning clip calls it as the flash plays.
struct FlashProbe : engine::Component {
    std::vector<double> flashes;
    void Flash() { flashes.push_back(engine::Time::GameTime()); }
    void OnCreate() override { RegisterOperation("Flash", &FlashProbe::Flash); }
};

// Keeps the order in which the weather's two events were raised, so a test can compare the whole
// history and catch a repeated or missing one.
struct WeatherProbe : engine::Component {
    std::vector<std::string> heard;
    void Raining() { heard.push_back("raining"); }
    void Sunny() { heard.push_back("sunny"); }
    // The events are static and outlive one test's scene, so each Subscribe here has its
    // Unsubscribe in OnDisable; a probe left subscribed could be called after its scene is gone.
    void OnEnable() override {
        WeatherManager::OnRaining.Subscribe(this, &WeatherProbe::Raining);
        WeatherManager::OnSunny.Subscribe(this, &WeatherProbe::Sunny);
    }
    void OnDisable() override {
        WeatherManager::OnRaining.Unsubscribe(this, &WeatherProbe::Raining);
        WeatherManager::OnSunny.Unsubscribe(this, &WeatherProbe::Sunny);
    }
};

class WeatherTest : public DriveFixture {
protected:
    WeatherTest() {
        engine::Random::Seed(7);
        engine.AddSystem<engine::AnimationSystem>();
        // Light and sky are global, so they are set afresh here and reset in the destructor. White
        // ambient makes the day's red 1, where the fade arithmetic starts.
        engine::RenderSettings::Reset();
        engine::RenderSettings::skybox = engine::RenderSettings::CreateDefaultSky();
        engine::RenderSettings::ambientLight = engine::Color::White();
        probe = engine::SceneObject::Create("Probe")->AddComponent<WeatherProbe>();
        bus = MakeBus();
        rainPrefab = Prefab<ParticleController>("Rain", [] {
            engine::SceneObject* o = engine::SceneObject::Create("Rain");
            o->AddComponent<engine::ParticleSystem>();
            return o->AddComponent<RainParticleController>();
        });
    }
    ~WeatherTest() override { engine::RenderSettings::Reset(); }

    // The object stays inactive while its components and fields are put in, so that enabling finds
    // them complete. One frame is then run, so tests take their start time from a weather already
    // running.
    WeatherManager* MakeWeather(bool cycle = false) {
        engine::SceneObject* object = engine::SceneObject::Create("Weather");
        object->SetActive(false);
        auto flash = engine::AnimationClip::Create(WeatherManager::THUNDER_STATE);
        flash->AddEvent(0.2f, "Flash");
        flash->SetLength(1.f);
        auto controller = engine::AnimatorController::Create();
        controller->AddState("Idle", nullptr);
        controller->AddState(WeatherManager::THUNDER_STATE, flash);
        object->AddComponent<engine::Animator>()->SetController(controller);
        flashes = object->AddComponent<FlashProbe>();
        WeatherManager* w = object->AddComponent<WeatherManager>();
        w->dayNightCycle = cycle;
        sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
        sun->type = engine::eLightType::Directional;
        sun->intensity = 1.1f;
        w->sceneLighting = sun;
        w->rainPrefab = rainPrefab;
        window = engine::SceneObject::Create("Rain window");
        window->SetActive(false);
        w->rainWindow = window;
        sprites = engine::Material::Create("Unlit");
        w->spriteMat = sprites;
        object->SetActive(true);
        engine.RunFrames(1, FRAME);
        return w;
    }

    // Runs until the weather has reached `state`, at most `limit` seconds;
    // the seconds it took.
    enum eWeather { SUNNY, CLOUDS, RAINING, CLEARING };
    // Reads the phase from three fields. IsRaining is true from the first clouds to the end of
    // clearing, so isCalculate is asked next to pick out the clouds, and only then does
    // rainDuration count: 12 left means RAINING, 0 means CLEARING.
    static eWeather StateOf(const WeatherManager& w) {
        if (!WeatherManager::IsRaining) return SUNNY;
        if (w.isCalculate) return CLOUDS;
        return w.rainDuration > 0.f ? RAINING : CLEARING;
    }
    // The state is tested before each frame, so the result is 0 if it already holds. Reaching the
    // limit is not reported as a failure: a time of about the limit comes back, and callers
    // compare it or ask StateOf.
    double RunUntil(const WeatherManager& w, eWeather state, double limit) {
        const double start = engine::Time::GameTime();
        while (StateOf(w) != state && engine::Time::GameTime() - start < limit)
            engine.RunFrames(1, FRAME);
        return engine::Time::GameTime() - start;
    }

    WeatherProbe* probe;
    // Set by MakeWeather, like the sun, window and sprites below; a test that builds its own
    // weather leaves them null.
    FlashProbe* flashes = nullptr;
    Bus bus;
    Prefab<ParticleController> rainPrefab;
    engine::Light* sun = nullptr;
    engine::SceneObject* window = nullptr;
    std::shared_ptr<engine::Material> sprites;
};

TEST_F(WeatherTest, AWholeSpellOfWeatherByDay) {
    WeatherManager* w = MakeWeather();
    UIManager::OnQualitySet.Raise(2);
    EXPECT_EQ(StateOf(*w), SUNNY);
    EXPECT_NEAR(RunUntil(*w, CLOUDS, 120.0), 60.0, FRAME) << "clouds a minute after high quality is chosen";

    // Clouds: the sun goes out, the ambient fades a tenth of the way a second.
    EXPECT_EQ(sun->intensity, 0.f);
    const double toRain = RunUntil(*w, RAINING, 120.0);
    // From the day's light to within 0.1 of the rain's 0.2 at 0.2 % a frame.
    const double frames = std::ceil(std::log(0.1 / (w->lastAmbient.r - 0.2)) / std::log(1.0 - 0.1 * FRAME));
    // From an ambient of 1 the distance to 0.2 is 0.8 and has to shrink to 0.1, an eighth. With
    // 0.998 of it kept per frame of 0.02 s that takes ln(0.125) / ln(0.998) = 1038.7, so 1039
    // frames or 20.78 s.
    EXPECT_NEAR(toRain, frames * FRAME, 2 * FRAME);
    EXPECT_LT(engine::RenderSettings::ambientLight.r - 0.2f, 0.1f);
    // A fade from 0 to 1 at the same rate stands at 1 - 0.125 = 0.875 when the ambient has an
    // eighth of its way left, so 0.85 lies just below.
    EXPECT_GT(w->sky->GetFloat(SkyManager::BLEND), 0.85f) << "the sky dark under the clouds";
    EXPECT_GT(w->sky->GetFloat(WeatherManager::CLOUD), 0.85f);
    EXPECT_EQ(probe->heard, std::vector<std::string>{"raining"});

    // Rain: over the bus, falling straight down; drops on the windscreen.
    ParticleController* rain = w->rain.Get();
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->GetTransform().Parent(), &bus.root->GetTransform());
    EXPECT_EQ(rain->GetTransform().LocalPosition(), WeatherManager::RAIN_OFFSET);
    EXPECT_TRUE(window->ActiveSelf());
    EXPECT_GE(w->rainDuration, 30.f);
    EXPECT_LT(w->rainDuration, 60.f);
    // rainDuration counts down while it rains, so the drawn length is copied before running on.
    const float rainFor = w->rainDuration;
    EXPECT_NEAR(RunUntil(*w, CLEARING, 120.0), rainFor, FRAME);

    // Clearing back to where the light was, then sun.
    RunUntil(*w, SUNNY, 120.0);
    // Clearing also stops within 0.1 of its goal, so the ambient is near the remembered light, not
    // equal to it. The next check shows that lastAmbient kept the day's value and was not
    // overwritten by the dim one.
    EXPECT_LT(w->lastAmbient.r - engine::RenderSettings::ambientLight.r, 0.1f);
    EXPECT_GT(w->lastAmbient.r, 0.95f);
    EXPECT_EQ(sun->intensity, 1.1f);
    EXPECT_FALSE(window->ActiveSelf());
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"raining", "sunny"}));
    EXPECT_TRUE(w->IsInvoking(&WeatherManager::ToggleWeather)) << "the next clouds in 800 to 899 s";
    EXPECT_FALSE(w->IsInvoking(&WeatherManager::SetThunder));

    // The rain keeps falling while it fades out, then goes back to the pool.
    auto* fading = static_cast<RainParticleController*>(rain);
    EXPECT_TRUE(fading->Owner().ActiveInHierarchy());
    // A target rate of 0 lets the rain die down gradually; the pool gets the object only after
    // that, which the 15 s below leave time for.
    EXPECT_EQ(fading->targetRate, 0.f);
    EXPECT_EQ(fading->speed, RainParticleController::FADE_OUT_SPEED);
    Run(15.f);
    EXPECT_FALSE(fading->Owner().ActiveInHierarchy());
    EXPECT_EQ(ObjectPool::Count(rainPrefab), 1);
}

TEST_F(WeatherTest, ThunderComesFiveToNineSecondsIntoTheCloudsAndThenEveryFifteenToNineteen) {
    WeatherManager* w = MakeWeather();
    // Rain of 200 s or more keeps the whole 120 s run inside one spell, so the thunder is not cut
    // off.
    w->rainDurationMin = 200;
    w->rainDurationMax = 201;
    w->canRain = true;
    const double start = engine::Time::GameTime();
    w->ToggleWeather();
    Run(120.f);
    // At the slowest, the first comes at 9 s and five gaps of 19 s follow, so the sixth is in by
    // about 104 s.
    ASSERT_GE(flashes->flashes.size(), 6u);
    // The flash event sits 0.1 s into the clip, which is played from 0.1 of its second.
    const double lead = 0.2 - 0.1;
    const double first = flashes->flashes[0] - start - lead;
    EXPECT_GE(first, 5.0 - 2 * FRAME);
    EXPECT_LE(first, 9.0 + 2 * FRAME);
    EXPECT_NEAR(first, std::round(first), 2 * FRAME) << "whole seconds";
    // Both flashes of a pair lag their timer by the same lead, so it cancels out of the gap.
    for (std::size_t i = 1; i < flashes->flashes.size(); ++i) {
        const double gap = flashes->flashes[i] - flashes->flashes[i - 1];
        EXPECT_GE(gap, 15.0 - FRAME) << i;
        EXPECT_LE(gap, 19.0 + FRAME) << i;
    }
}

struct QualityCase {
    const char* name;
    std::vector<std::pair<float, int>> events; // seconds from the start, quality
    double cloudsAt;                           // seconds from the start; < 0 for none within 300 s
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const QualityCase& c, std::ostream* os) {
    *os << c.name;
}

class WeatherQuality : public WeatherTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(WeatherQuality, CloudsComeOnlyAMinuteAfterTheLastHighSetting) {
    WeatherManager* w = MakeWeather();
    const double start = engine::Time::GameTime();
    std::size_t next = 0;
    const auto& events = GetParam().events;
    double cloudsAt = -1.0;
    while (engine::Time::GameTime() - start < 300.0) {
        // A loop, so that several events due in one frame all go out. The bounds test comes first
        // to keep events[next] in range, and the 1e-9 stops rounding in the summed time from
        // pushing an event one frame late.
        while (next < events.size() && engine::Time::GameTime() - start >= events[next].first - 1e-9)
            UIManager::OnQualitySet.Raise(events[next++].second);
        engine.RunFrames(1, FRAME);
        if (cloudsAt < 0.0 && WeatherManager::IsRaining) cloudsAt = engine::Time::GameTime() - start;
    }
    if (GetParam().cloudsAt < 0.0)
        EXPECT_LT(cloudsAt, 0.0);
    else
        EXPECT_NEAR(cloudsAt, GetParam().cloudsAt, 2 * FRAME);
    EXPECT_EQ(w->canRain, events.back().second > 1);
}

// The expected times are the last high setting plus 60 s: 30 + 60 = 90 and 10 + 60 = 70. The case
// names become part of the test names, so they can hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Settings, WeatherQuality,
    ::testing::Values(QualityCase{"High", {{0.f, 2}}, 60.0},
                      // The first timer is cancelled by the second.
                      QualityCase{"HighTwiceThirtySecondsApart", {{0.f, 2}, {30.f, 2}}, 90.0},
                      QualityCase{"Low", {{0.f, 0}}, -1.0}, QualityCase{"Medium", {{0.f, 1}}, -1.0},
                      // The pending timer fires and finds rain no longer allowed.
                      QualityCase{"HighThenMediumBeforeTheClouds", {{0.f, 2}, {20.f, 1}}, -1.0},
                      QualityCase{"MediumThenHigh", {{0.f, 1}, {10.f, 2}}, 70.0}),
    [](const ::testing::TestParamInfo<QualityCase>& info) { return std::string(info.param.name); });

TEST_F(WeatherTest, WeatherUnderWayFinishesAfterTheQualityDrops) {
    WeatherManager* w = MakeWeather();
    UIManager::OnQualitySet.Raise(2);
    RunUntil(*w, CLOUDS, 120.0);
    UIManager::OnQualitySet.Raise(0);
    EXPECT_EQ(RunUntil(*w, RAINING, 120.0) < 120.0, true);
    RunUntil(*w, SUNNY, 200.0);
    EXPECT_EQ(StateOf(*w), SUNNY);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"raining", "sunny"}));
    // The next spell is scheduled but will find rain not allowed.
    Run(900.f);
    // 900 s is longer than the longest wait of 899 s, so the timer has fired by now and was turned
    // away.
    EXPECT_FALSE(WeatherManager::IsRaining);
}

TEST_F(WeatherTest, AQualityTimerFiringInTheRainBringsTheSunAtOnce) {
    WeatherManager* w = MakeWeather();
    w->rainDurationMin = 200;
    w->rainDurationMax = 201;
    UIManager::OnQualitySet.Raise(2);
    RunUntil(*w, RAINING, 200.0);
    // This starts a new minute while it rains. The rain lasts at least 200 s, so it cannot end by
    // itself first and the sun must come from the timer's toggle.
    UIManager::OnQualitySet.Raise(2);
    Run(60.f + FRAME);
    EXPECT_EQ(StateOf(*w), SUNNY) << "no clearing fade";
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"raining", "sunny"}));
    EXPECT_LT(engine::RenderSettings::ambientLight.r, 0.5f) << "the light is where the rain left it";
}

TEST_F(WeatherTest, AtNightTheCloudsGiveWayToRainSoonerThanByDay) {
    WeatherManager* w = MakeWeather();
    w->canRain = true;
    // From 1 the fade takes 20.78 s as by day; from 0.41 the distance is only 0.21, so 371 frames
    // or 7.42 s are enough.
    for (const float ambient : {1.f, 0.41f}) {
        SCOPED_TRACE(ambient);
        engine::RenderSettings::ambientLight = {ambient, ambient, ambient, 1.f};
        w->ToggleWeather();
        const double took = RunUntil(*w, RAINING, 120.0);
        // Rain once the red is within 0.1 of the rain's 0.2, fading 0.2 % a frame.
        const double frames = std::ceil(std::log(0.1 / (ambient - 0.2)) / std::log(1.0 - 0.1 * FRAME));
        EXPECT_NEAR(took, frames * FRAME, 2 * FRAME);
        // Ends the spell at once; with it still under way the next ToggleWeather would bring the
        // sun instead of clouds.
        w->SetSunny();
    }
}

TEST_F(WeatherTest, TheDayOrNightHoldsWhileTheWeatherLasts) {
    WeatherManager* w = MakeWeather(true);
    w->canRain = true;
    w->rainDurationMin = 200;
    w->rainDurationMax = 201;
    Run(100.f); // 40 s into the dusk
    const float duskBlend = w->blend;
    ASSERT_GT(duskBlend, 0.3f);
    w->ToggleWeather();
    Run(100.f);
    ASSERT_TRUE(WeatherManager::IsRaining);
    EXPECT_EQ(w->blend, duskBlend) << "the dusk's steps do nothing under the clouds";
    EXPECT_EQ(w->timeState, eDAY_STATE::DAY);
    // Steps are skipped, not cancelled, which is why the dusk resumes below without being
    // scheduled again.
    EXPECT_TRUE(w->IsInvoking(&SkyManager::SetTransition)) << "the step timer keeps running";
    w->SetSunny();
    Run(5.f);
    EXPECT_GT(w->blend, duskBlend) << "and the dusk goes on once the sun is back";
}

TEST_F(WeatherTest, ADriveCanStartInRainWhateverTheQuality) {
    // Built by hand because MakeWeather switches the object on before a test could set
    // rainAtStart. The light, window, sprite material and animator stay unset.
    engine::SceneObject* object = engine::SceneObject::Create("Weather");
    object->SetActive(false);
    WeatherManager* w = object->AddComponent<WeatherManager>();
    w->rainPrefab = rainPrefab;
    w->rainAtStart = true;
    object->SetActive(true);
    engine.RunFrames(1, FRAME);
    EXPECT_EQ(StateOf(*w), RAINING);
    EXPECT_FALSE(w->canRain);
    EXPECT_EQ(engine::RenderSettings::ambientLight, w->rainAmbientColor);
    EXPECT_EQ(w->sky->GetFloat(WeatherManager::CLOUD), 1.f);
    EXPECT_NE(w->rain.Get(), nullptr);
    EXPECT_EQ(probe->heard, std::vector<std::string>{"raining"});
}

TEST_F(WeatherTest, ANewSkyStartsWithoutWeather) {
    // The flag is static and could still be true from an earlier scene, so a new weather has to
    // clear it.
    WeatherManager::IsRaining = true;
    MakeWeather();
    EXPECT_FALSE(WeatherManager::IsRaining);
}

} // namespace
