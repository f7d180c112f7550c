/*
 * Writes the global render settings for daylight and creates the directional light that goes with
 * them. DriveWorld::Build takes the ambient colour set here as its daytime value and adjusts the
 * skybox, so this must run before it.
 */
#include "content/scenes/DriveLighting.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace content {

engine::SceneObject* DriveLighting::Apply() {
    using engine::RenderSettings;
    RenderSettings::skybox = RenderSettings::CreateDefaultSky();
    RenderSettings::ambientLight = {0.55f, 0.6f, 0.68f, 1.f};
    RenderSettings::ambientIntensity = 1.f;
    RenderSettings::fogMode = engine::eFogMode::Linear;
    RenderSettings::fogColor = {0.74f, 0.8f, 0.86f, 1.f};
    RenderSettings::fogStartDistance = 110.f;
    // Fog is complete at 700, just inside the camera rig's default far clip of 720, which hides
    // the cut.
    RenderSettings::fogEndDistance = 700.f;

    auto* sunObject = engine::SceneObject::Create("Sun");
    sunObject->GetTransform().SetEulerAngles({52.f, -72.f, 0.f});
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->type = engine::eLightType::Directional;
    sun->color = {1.f, 0.95f, 0.86f, 1.f};
    sun->intensity = 1.1f;
    sun->shadows = true;
    RenderSettings::sun = sun;
    return sunObject;
}

} // namespace content
