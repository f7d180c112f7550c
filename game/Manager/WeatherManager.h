#pragma once
// The sky of a drive with weather: at the high graphics level only, now
// and then clouds roll in with thunder, rain falls around the bus for a
// while, and the sky clears again. While the weather is on, the day or
// night it came in holds: the day/night steps keep ticking but do nothing.
//
//   Sunny --"ToggleWeather"--> Clouds coming --ambient near the rain's--> Raining
//     ^                                                                     |
//     +------ ambient back near where it was <------ Clearing <--time up----+
//
// Clouds and the clearing fade the sky mix, the ambient light and the
// sprites' colour a share of the way each frame.

#include "game/Essentials/Prefab.h"
#include "game/Manager/SkyManager.h"

namespace engine {
class Animator;
class Light;
class SceneObject;
} // namespace engine

class ParticleController;

class WeatherManager : public SkyManager {
public:
    static constexpr const char* THUNDER_STATE = "Thunder";
    static constexpr float THUNDER_START = 0.1f; // normalised time the flash starts from
    static constexpr const char* THUNDER_SOUND = "Thunder";
    static constexpr const char* RAIN_SOUND = "Rain";
    // The sky material's overcast: 0 clear, 1 under the rain clouds.
    static constexpr const char* CLOUD = "_Cloud";
    // A fade counts as done within this much of the ambient's red.
    static constexpr float SETTLED = 0.1f;
    // Share of the way per second the sky mix follows the day/night one
    // when no weather is on.
    static constexpr float SETTLE_SPEED = 0.5f;
    static constexpr float FIRST_WEATHER = 60.f; // after a high-quality setting
    // Whole seconds, the upper bound excluded.
    static constexpr int THUNDER_FIRST_MIN = 5, THUNDER_FIRST_MAX = 10;
    static constexpr int THUNDER_AGAIN_MIN = 15, THUNDER_AGAIN_MAX = 20;
    static constexpr int SUNNY_MIN = 800, SUNNY_MAX = 900;
    // Where the rain hangs over the bus, in the bus's frame.
    static inline const engine::Vector3 RAIN_OFFSET{0.f, 10.f, 5.5f};

    // Weather is on: clouds coming, raining or clearing.
    static inline bool IsRaining = false;
    static inline engine::Event<> OnRaining;
    static inline engine::Event<> OnSunny;

    engine::Ref<engine::Light> sceneLighting; // the sun, put out under clouds
    float defaultSceneLightingIntensity = 1.f;
    float cloudyTransitionSpeed = 0.1f; // share of the way per second
    float rainDuration = 0.f;           // seconds of rain left
    int rainDurationMin = 30;
    int rainDurationMax = 60; // excluded
    float transitionSpeed = 1.f;
    engine::Color lastAmbient;
    engine::Color lastSpriteColor;
    engine::Color rainAmbientColor{0.2f, 0.2f, 0.2f, 1.f};
    Prefab<ParticleController> rainPrefab;
    engine::Ref<ParticleController> rain;
    engine::Ref<engine::SceneObject> rainWindow; // drops on the windscreen
    float weatherBlend = 0.f;                    // the sky mix while the weather is on
    float cloudBlend = 0.f;                      // the overcast, faded with the weather
    bool canRain = false;                        // the high graphics level
    engine::Ref<engine::Animator> anim;          // the lightning flash
    // The drive starts in rain, whatever the quality (a test drive).
    bool rainAtStart = false;

    // UIManager::OnQualitySet: weather only at the high level, the first
    // clouds a minute after it was chosen.
    void QualityCheck(int q);
    void ToggleWeather();
    void SetCloudy();
    void SetRainy();
    void SetThunder();
    void SetSunny();
    // The rain and the clearing, once a frame.
    void Raining();
    void SetTransition() override;

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void WriteWeather();
};
