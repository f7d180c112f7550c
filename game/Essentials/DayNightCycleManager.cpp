/*
 * Turns the sun by a fixed step each frame and sets its light from how steeply the beam points
 * down. OnCreate looks up the light and the sky first; without one of them, the step that needs it
 * is skipped.
 */
#include "game/Essentials/DayNightCycleManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

#include <glm/geometric.hpp>

void DayNightCycleManager::OnCreate() {
    sun = GetComponent<engine::Light>();
    sky = engine::RenderSettings::skybox;
    RegisterOperation("SetAtmosphereThickness", &DayNightCycleManager::SetAtmosphereThickness);
}

void DayNightCycleManager::OnUpdate() {
    engine::Transform& t = GetTransform();
    t.Rotate(daySpeed);
    // 1 when the beam points straight down, 0 when it is level, negative when it points up.
    const float d = glm::dot(t.Forward(), engine::Vector3(0.f, -1.f, 0.f));
    // A minPoint of 1 would divide by nothing: the sun is then at its
    // brightest only straight overhead.
    const float span = 1.f - minPoint;
    // With minPoint 0.2 and d 0.6, lit is 0.4 / 0.8 = 0.5, halfway between the two intensities;
    // below minPoint it is clamped to 0.
    const float lit = span > 0.f ? engine::Math::Clamp01((d - minPoint) / span) : (d >= 1.f ? 1.f : 0.f);
    if (engine::Light* light = sun.Get())
        light->intensity = minIntensity + (maxIntensity - minIntensity) * lit;
}

void DayNightCycleManager::SetAtmosphereThickness(float value) {
    if (sky) sky->SetFloat(ATMOSPHERE_THICKNESS, value);
}
