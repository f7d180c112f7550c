/*
 * Cycles the sky between clear weather and rain, on top of the day/night mix from SkyManager.
 * QualityCheck schedules ToggleWeather, which calls SetCloudy; OnUpdate then eases the sky over
 * until SetRainy starts the rain, Raining counts it down and eases back, and SetSunny cleans up
 * and schedules the next round. IsRaining holds from the first clouds to the end, while
 * isCalculate marks the clouding part alone. weatherBlend and cloudBlend carry the look from frame
 * to frame and reach the sky through WriteWeather.
 */
#include "game/Manager/WeatherManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/UIManager.h"
#include "game/Widgets/ParticleController.h"

using engine::RenderSettings;

void WeatherManager::OnCreate() {
    SkyManager::OnCreate();
    // The flag outlives a drive; a new sky starts without weather.
    IsRaining = false;
    anim = GetComponent<engine::Animator>();
    RegisterOperation("ToggleWeather", &WeatherManager::ToggleWeather);
    RegisterOperation("QualityCheck", &WeatherManager::QualityCheck);
}

void WeatherManager::OnStart() {
    SkyManager::OnStart();
    weatherBlend = blend; // the sky starts where the day/night put it
    // Taken before SetCloudy can put the light out; SetSunny brings back this value.
    if (engine::Light* sun = sceneLighting.Get()) defaultSceneLightingIntensity = sun->intensity;
    if (rainPrefab) ObjectPool::CreatePool(rainPrefab);
    if (rainAtStart) {
        // The clouds as they are once they have come.
        weatherBlend = blend;
        // Runs first because it saves the ambient light and sprite colour that Raining fades back
        // to, and the lines below overwrite both. It also starts the gradual clouding, which
        // clearing isCalculate skips.
        SetCloudy();
        isCalculate = false;
        weatherBlend = cloudBlend = 1.f;
        RenderSettings::ambientLight = rainAmbientColor;
        SetSpriteColor(spriteNightColor);
        WriteWeather();
        SetRainy();
    }
}

void WeatherManager::OnEnable() {
    UIManager::OnQualitySet.Subscribe(this, &WeatherManager::QualityCheck);
}

void WeatherManager::OnDisable() {
    UIManager::OnQualitySet.Unsubscribe(this, &WeatherManager::QualityCheck);
}

void WeatherManager::OnDestroy() {
    // An instance that is no longer the current one leaves the shared flag alone.
    if (_Instance.Get() == this) IsRaining = false;
}

void WeatherManager::QualityCheck(int q) {
    // Of the HUD's levels 0 to 2, only 2 lets it rain. At a lower level, weather already under way
    // runs its course and the next ToggleWeather returns without scheduling another; choosing high
    // again restarts the cycle. Cancelling first keeps repeated choices from leaving several
    // toggles pending.
    canRain = q > 1;
    if (!canRain) return;
    CancelInvoke(&WeatherManager::ToggleWeather);
    Invoke(&WeatherManager::ToggleWeather, FIRST_WEATHER);
}

void WeatherManager::ToggleWeather() {
    if (!canRain) return;
    weatherBlend = blend;
    if (IsRaining)
        SetSunny();
    else
        SetCloudy();
}

void WeatherManager::SetCloudy() {
    lastAmbient = RenderSettings::ambientLight;
    lastSpriteColor = SpriteColor();
    transitionSpeed = cloudyTransitionSpeed;
    if (engine::Light* sun = sceneLighting.Get()) sun->intensity = 0.f;
    isCalculate = true;
    IsRaining = true;
    Invoke(&WeatherManager::SetThunder,
           static_cast<float>(engine::Random::Range(THUNDER_FIRST_MIN, THUNDER_FIRST_MAX)));
}

// SetCloudy starts this chain, each call books the next, and the CancelInvoke in SetSunny ends it.
void WeatherManager::SetThunder() {
    // Again and again for as long as the weather lasts.
    Invoke(&WeatherManager::SetThunder,
           static_cast<float>(engine::Random::Range(THUNDER_AGAIN_MIN, THUNDER_AGAIN_MAX)));
    if (engine::Animator* a = anim.Get()) a->Play(THUNDER_STATE, 0, THUNDER_START);
    engine::SoundToolkit::Play(THUNDER_SOUND);
}

void WeatherManager::SetRainy() {
    engine::SoundToolkit::Play(RAIN_SOUND);
    engine::VehicleController* bus = BusElementAssistant::Vehicle();
    // Without a prefab or a bus no effect is spawned, but the sound, window and duration are still
    // set, so the cycle goes on.
    if (rainPrefab && bus) {
        ParticleController* effect = ObjectPool::Spawn(rainPrefab);
        if (effect) {
            engine::Transform& t = effect->GetTransform();
            t.SetParent(&bus->GetTransform(), false);
            t.SetLocalPosition(RAIN_OFFSET);
            t.SetRotation(engine::Math::Identity());
        }
        rain = effect;
    }
    if (engine::SceneObject* window = rainWindow.Get()) window->SetActive(true);
    rainDuration = static_cast<float>(engine::Random::Range(rainDurationMin, rainDurationMax));
    OnRaining.Raise();
}

void WeatherManager::SetSunny() {
    engine::SoundToolkit::Stop(RAIN_SOUND);
    CancelInvoke(&WeatherManager::SetThunder);
    if (engine::Light* sun = sceneLighting.Get()) sun->intensity = defaultSceneLightingIntensity;
    if (ParticleController* effect = rain.Get()) effect->Disable();
    rain.Reset();
    if (engine::SceneObject* window = rainWindow.Get()) window->SetActive(false);
    IsRaining = false;
    // Matters when ToggleWeather ends the weather while the clouds are still gathering.
    isCalculate = false;
    Invoke(&WeatherManager::ToggleWeather, static_cast<float>(engine::Random::Range(SUNNY_MIN, SUNNY_MAX)));
    OnSunny.Raise();
}

void WeatherManager::SetTransition() {
    // The day or night the weather came in holds while it lasts.
    if (IsRaining) return;
    SkyManager::SetTransition();
}

void WeatherManager::OnUpdate() {
    if (isCalculate && IsRaining) {
        // The share of the remaining gap closed this frame: 0.02 s at a speed of 0.5 gives 0.01,
        // so a blend of 0.4 becomes 0.406. The clamp keeps a long frame from overshooting the
        // target.
        const float f = engine::Math::Clamp01(engine::Time::DeltaTime() * transitionSpeed);
        weatherBlend += (1.f - weatherBlend) * f;
        cloudBlend += (1.f - cloudBlend) * f;
        SetSpriteColor(Toward(SpriteColor(), spriteNightColor, f));
        RenderSettings::ambientLight = Toward(RenderSettings::ambientLight, rainAmbientColor, f);
        // Easing by a share of the gap nears the target without landing on it, so a small margin
        // on the red channel decides when the clouds are complete.
        if (RenderSettings::ambientLight.r - rainAmbientColor.r < SETTLED) {
            isCalculate = false;
            SetRainy();
        }
        WriteWeather();
    } else if (IsRaining) {
        Raining();
    } else {
        // What the clearing left of the clouds and the darker sky goes the
        // rest of the way with the day/night mix, rather than at once.
        const float f = engine::Math::Clamp01(engine::Time::DeltaTime() * SETTLE_SPEED);
        weatherBlend += (blend - weatherBlend) * f;
        cloudBlend -= cloudBlend * f;
        WriteWeather();
    }
}

void WeatherManager::Raining() {
    if (rainDuration > 0.f) {
        rainDuration -= engine::Time::DeltaTime();
        return;
    }
    const float f = engine::Math::Clamp01(engine::Time::DeltaTime() * transitionSpeed);
    weatherBlend += (blend - weatherBlend) * f;
    cloudBlend -= cloudBlend * f;
    RenderSettings::ambientLight = Toward(RenderSettings::ambientLight, lastAmbient, f);
    SetSpriteColor(Toward(SpriteColor(), lastSpriteColor, f));
    // The light is on its way back up here, so the subtraction runs the other way round from
    // OnUpdate's. Whatever cloud is left after SetSunny fades in OnUpdate's last branch.
    if (lastAmbient.r - RenderSettings::ambientLight.r < SETTLED) SetSunny();
    WriteWeather();
}

void WeatherManager::WriteWeather() {
    WriteBlend(weatherBlend);
    if (sky) sky->SetFloat(CLOUD, cloudBlend);
}
