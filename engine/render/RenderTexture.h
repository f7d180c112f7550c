#pragma once
// A camera's picture kept as a texture (the minimap): a colour texture plus
// a depth buffer. Draw its Color() like any texture; v = 0 is the bottom.

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::shared_ptr<Texture>& Color() const { return color_; }

    // Binds its framebuffer with a full viewport; false with no context.
    bool BindTarget();
    // Its pixels, top row first (for tests and screenshots of the minimap).
    Image ReadPixels();

private:
    int width_;
    int height_;
    std::shared_ptr<Texture> color_;
    unsigned fbo_ = 0;
    unsigned depth_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace engine
