#pragma once
// The scene's look as a whole: the sky material, the ambient light, fog and
// the sun. One set for the game; scenes set it when they are built, and
// Reset() gives back the defaults (tests start from those).

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {

class Material;
class Light;

enum class eFogMode { Off, Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    // Drawn behind everything by cameras that clear to the sky; a "Sky" material.
    static std::shared_ptr<Material> skybox;
    static Color ambientLight;
    static float ambientIntensity;
    static eFogMode fogMode;
    static Color fogColor;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    // The sun; when unset, the brightest enabled directional light.
    static Ref<Light> sun;

    static void Reset();
    // A "Sky" material with the game's day and night looks.
    static std::shared_ptr<Material> CreateDefaultSky();
};

} // namespace engine
