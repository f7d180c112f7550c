// Street lamps by the sky's state and the weather: switched on when
// enabled only at night, on the almost-finished event by the state it
// comes in, and on day, night, rain and sun by night or rain.
#include "game/EnvironmentElement/StreetLamp.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSettings.h"
#include "game/Manager/SkyManager.h"
#include "game/Manager/WeatherManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace gametest;

namespace {

class StreetLampTest : public DriveFixture {
protected:
    StreetLampTest() { engine::RenderSettings::skybox = engine::RenderSettings::CreateDefaultSky(); }
    ~StreetLampTest() override {
        WeatherManager::IsRaining = false;
        engine::RenderSettings::Reset();
    }

    WeatherManager* MakeSky(eDAY_STATE state) {
        sky = engine::SceneObject::Create("Sky")->AddComponent<WeatherManager>();
        engine.RunFrames(1, FRAME); // starts in the day
        if (state == eDAY_STATE::NIGHT) sky->SetNight();
        return sky;
    }
    StreetLamp* MakeLamp() {
        engine::SceneObject* post = engine::SceneObject::Create("Lamp post");
        post->SetActive(false);
        auto* lamp = post->AddComponent<StreetLamp>();
        light = engine::SceneObject::Create("Light", post);
        lamp->lamp = light;
        post->SetActive(true);
        return lamp;
    }
    bool Lit() const { return light->ActiveSelf(); }

    WeatherManager* sky = nullptr;
    engine::SceneObject* light = nullptr;
};

TEST_F(StreetLampTest, WithoutASkyALampStartsOff) {
    MakeLamp();
    EXPECT_FALSE(Lit());
    SkyManager::OnNight.Raise(); // raised by no sky: the state is NONE, not NIGHT
    EXPECT_FALSE(Lit());
}

struct LampCase {
    const char* name;
    eDAY_STATE state;    // the sky's when the lamp is enabled
    bool raining;        // weather on when the lamp is enabled
    bool litWhenEnabled; // by state alone
    const char* event;   // then raised ("none": nothing)
    bool litAfter;
};

void PrintTo(const LampCase& c, std::ostream* os) {
    *os << c.name;
}

class LampByState : public StreetLampTest, public ::testing::WithParamInterface<LampCase> {};

TEST_P(LampByState, SwitchesAsTheEventsSay) {
    const LampCase& c = GetParam();
    MakeSky(c.state);
    WeatherManager::IsRaining = c.raining;
    MakeLamp();
    EXPECT_EQ(Lit(), c.litWhenEnabled);
    const std::string event = c.event;
    if (event == "almost") SkyManager::OnAlmost.Raise();
    if (event == "night") SkyManager::OnNight.Raise();
    if (event == "day") SkyManager::OnDay.Raise();
    if (event == "raining") WeatherManager::OnRaining.Raise();
    if (event == "sunny") WeatherManager::OnSunny.Raise();
    EXPECT_EQ(Lit(), c.litAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Events, LampByState,
    ::testing::Values(LampCase{"EnabledAtNight", eDAY_STATE::NIGHT, false, true, "none", true},
                      // Rain alone waits for the next rain or sun event.
                      LampCase{"EnabledByDayInRain", eDAY_STATE::DAY, true, false, "none", false},
                      LampCase{"NearTheEndOfADusk", eDAY_STATE::DAY, false, false, "almost", true},
                      LampCase{"AtTheStartOfADawn", eDAY_STATE::NIGHT, false, true, "almost", false},
                      LampCase{"RainByDay", eDAY_STATE::DAY, true, false, "raining", true},
                      LampCase{"SunByDay", eDAY_STATE::DAY, false, false, "sunny", false},
                      LampCase{"SunAtNight", eDAY_STATE::NIGHT, false, true, "sunny", true},
                      LampCase{"DayComesInRain", eDAY_STATE::DAY, true, false, "day", true}),
    [](const ::testing::TestParamInfo<LampCase>& info) { return std::string(info.param.name); });

TEST_F(StreetLampTest, ADisabledLampHearsNothing) {
    MakeSky(eDAY_STATE::DAY);
    StreetLamp* lamp = MakeLamp();
    lamp->SetEnabled(false);
    sky->SetNight();
    EXPECT_FALSE(Lit());
    lamp->SetEnabled(true);
    EXPECT_TRUE(Lit()) << "put right by the state when enabled again";
}

TEST_F(StreetLampTest, LampsFollowTheWeathersOwnEvents) {
    WeatherManager* w = MakeSky(eDAY_STATE::DAY);
    MakeLamp();
    w->canRain = true;
    w->ToggleWeather();
    EXPECT_FALSE(Lit()) << "clouds alone";
    Run(40.f); // rain by now (with no bus to fall around)
    EXPECT_TRUE(Lit());
    w->SetSunny();
    EXPECT_FALSE(Lit());
}

} // namespace
