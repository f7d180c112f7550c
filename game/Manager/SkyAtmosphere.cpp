#include "game/Manager/SkyAtmosphere.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyShader.h"

namespace {

engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

float Smooth(float from, float to, float x) {
    const float t = engine::Math::Clamp01((x - from) / (to - from));
    return t * t * (3.f - 2.f * t);
}

} // namespace

void SkyAtmosphere::OnCreate() {
    if (!sky) sky = engine::RenderSettings::skybox;
}

void SkyAtmosphere::OnLateUpdate() {
    if (!sky) return;
    const float blend = engine::Math::Clamp01(sky->GetFloat("_Blend"));
    if (followFog) engine::RenderSettings::fogColor = engine::SkyShader::Horizon(*sky);

    const float dt = engine::Time::DeltaTime();
    sky->SetFloat("_CloudOffsetX", sky->GetFloat("_CloudOffsetX") + wind.x * dt);
    sky->SetFloat("_CloudOffsetZ", sky->GetFloat("_CloudOffsetZ") + wind.y * dt);

    engine::Light* light = sun.Get();
    if (!light) return;
    // The sun goes down through the first half of the dusk and is out of
    // sight soon after its middle, when the moon (on the other side) starts to rise
    // in brightness; the swap happens while both are too dim to notice.
    engine::Vector2 angles;
    engine::Color colour;
    if (blend < 0.6f) {
        const float t = Smooth(0.f, 0.55f, blend);
        angles = noonSun + (sunsetSun - noonSun) * t;
        colour = Mix(dayColour, sunsetColour, t);
        const float fade = 1.f - Smooth(0.42f, 0.6f, blend);
        colour = {colour.r * fade, colour.g * fade, colour.b * fade, 1.f};
    } else {
        angles = moon;
        const float rise = Smooth(0.6f, 0.85f, blend);
        colour = {moonColour.r * rise, moonColour.g * rise, moonColour.b * rise, 1.f};
    }
    light->color = colour;
    light->GetTransform().SetEulerAngles({angles.x, angles.y, 0.f});
}
