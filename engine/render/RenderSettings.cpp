/*
 * Stores the scene-wide sky, ambient light, fog and sun as plain static values, which the renderer
 * reads while it draws. A change therefore shows in the next frame without any call to apply it.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> RenderSettings::skybox;
Color RenderSettings::ambientLight{0.55f, 0.6f, 0.7f, 1.f};
float RenderSettings::ambientIntensity = 1.f;
eFogMode RenderSettings::fogMode = eFogMode::Off;
Color RenderSettings::fogColor{0.7f, 0.78f, 0.85f, 1.f};
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 50.f;
float RenderSettings::fogEndDistance = 400.f;
Ref<Light> RenderSettings::sun;

// Repeats the initialisers above, so a new default has to be written in both places.
void RenderSettings::Reset() {
    skybox.reset();
    ambientLight = {0.55f, 0.6f, 0.7f, 1.f};
    ambientIntensity = 1.f;
    fogMode = eFogMode::Off;
    fogColor = {0.7f, 0.78f, 0.85f, 1.f};
    fogDensity = 0.01f;
    fogStartDistance = 50.f;
    fogEndDistance = 400.f;
    // With no sun set, the renderer goes back to choosing the brightest directional light.
    sun.Reset();
}

// Each call makes a new material, so changing one sky leaves the others alone; the caller still
// has to assign it to skybox.
std::shared_ptr<Material> RenderSettings::CreateDefaultSky() {
    auto sky = Material::Create("Sky");
    sky->name = "Sky";
    sky->SetColor("_DayTopColor", {0.22f, 0.45f, 0.85f, 1.f});
    sky->SetColor("_DayHorizonColor", {0.72f, 0.83f, 0.95f, 1.f});
    sky->SetColor("_DuskTopColor", {0.2f, 0.22f, 0.45f, 1.f});
    sky->SetColor("_DuskHorizonColor", {0.95f, 0.52f, 0.3f, 1.f});
    sky->SetColor("_NightTopColor", {0.01f, 0.015f, 0.05f, 1.f});
    sky->SetColor("_NightHorizonColor", {0.06f, 0.08f, 0.16f, 1.f});
    sky->SetColor("_OvercastColor", {0.55f, 0.57f, 0.6f, 1.f});
    sky->SetColor("_GroundColor", {0.33f, 0.32f, 0.3f, 1.f});
    sky->SetFloat("_Blend", 0.f);
    sky->SetFloat("_Cloud", 0.f);
    sky->SetFloat("_CloudCover", 0.f);
    sky->SetFloat("_AtmosphereThickness", 1.f);
    sky->SetFloat("_SunSize", 0.04f);
    sky->SetFloat("_Exposure", 1.f);
    return sky;
}

} // namespace engine
