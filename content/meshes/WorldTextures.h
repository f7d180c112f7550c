#pragma once
// Pictures of the world's light and weather, made once and shared.

#include "engine/render/Image.h"

#include <memory>

namespace engine {
class Texture;
}

namespace content {

class WorldTextures {
public:
    // A soft round pool of light: white and opaque in the middle, fading
    // to nothing at the edge (alpha carries the fall-off).
    static engine::Image LightPool();
    // Rain drops on glass: clear, with drops that catch the light.
    static engine::Image Drops();

    static std::shared_ptr<engine::Texture> LightPoolTexture();
    static std::shared_ptr<engine::Texture> DropsTexture();
};

} // namespace content
