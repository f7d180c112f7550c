#pragma once
// A sun that turns steadily (the lobby's and the test scenes'), brighter
// the higher it stands.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Light;
class Material;
} // namespace engine

class DayNightCycleManager : public engine::Component {
public:
    static constexpr const char* ATMOSPHERE_THICKNESS = "_AtmosphereThickness";

    engine::Ref<engine::Light> sun; // its own, taken at creation
    // Degrees about its own axes each frame (a fixed amount a frame, not a rate).
    engine::Vector3 daySpeed{0.f};
    float minIntensity = 0.f;
    float maxIntensity = 1.f;
    // How high the sun must stand (as the cosine from straight down its
    // beam) before it brightens at all.
    float minPoint = 0.f;
    std::shared_ptr<engine::Material> sky; // the scene's, taken at creation

    void SetAtmosphereThickness(float value);

    void OnCreate() override;
    void OnUpdate() override;
};
