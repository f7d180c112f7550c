#pragma once
// Keeps what the sky shader cannot reach in step with the sky: the fog
// takes the colour of the horizon, so the far city melts into the sky at
// every hour, the sun sinks and reddens through the dusk and gives way to
// a dim moon for the night, and the clouds drift with the wind. It reads
// the sky material's mix every frame, whoever wrote it (the day/night
// steps or the weather).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Light;
class Material;
} // namespace engine

class SkyAtmosphere : public engine::Component {
public:
    std::shared_ptr<engine::Material> sky; // the scene's, taken at creation
    engine::Ref<engine::Light> sun; // its colour and height follow the sky; the weather owns its intensity
    // The sun by day and as it sets (degrees: height above the horizon, heading).
    engine::Vector2 noonSun{52.f, -72.f};
    engine::Vector2 sunsetSun{3.f, -72.f};
    engine::Vector2 moon{38.f, 110.f};
    engine::Color dayColour{1.f, 0.95f, 0.86f, 1.f};
    engine::Color sunsetColour{1.f, 0.55f, 0.3f, 1.f};
    engine::Color moonColour{0.2f, 0.24f, 0.36f, 1.f};
    bool followFog = true;
    engine::Vector2 wind{0.004f, 0.0015f}; // cloud drift, sky units a second

    void OnCreate() override;
    void OnLateUpdate() override;
};
