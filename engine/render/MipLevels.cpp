/*
 * Sends a picture to the bound texture as level 0 and, if asked, halves it until it is 1 x 1. Each
 * level is made from the one just above it, not from the full picture.
 */
#include "engine/render/MipLevels.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace engine {

std::vector<std::uint8_t> MipLevels::HalfSize(const std::uint8_t* rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<std::uint8_t> below(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto at = [&](int x, int y) {
        // The clamp acts when a side is already 1: column 1 then reads column 0 again.
        const auto row = static_cast<std::size_t>(std::min(y, height - 1));
        return (row * static_cast<std::size_t>(width) + static_cast<std::size_t>(std::min(x, width - 1))) * 4;
    };
    std::uint8_t* out = below.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, out += 4) {
            const std::size_t a = at(2 * x, 2 * y), b = at(2 * x + 1, 2 * y);
            const std::size_t c = at(2 * x, 2 * y + 1), d = at(2 * x + 1, 2 * y + 1);
            // Adding 2 rounds to the nearest: 1 + 1 + 0 + 0 gives 1, not 0.
            for (std::size_t k = 0; k < 4; ++k)
                out[k] = static_cast<std::uint8_t>(
                    (rgba[a + k] + rgba[b + k] + rgba[c + k] + rgba[d + k] + 2) / 4);
        }
    return below;
}

void MipLevels::Upload(const std::uint8_t* rgba, int width, int height, bool mipmaps) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (!mipmaps) return;
    std::vector<std::uint8_t> level;
    const std::uint8_t* above = rgba;
    // 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1.
    for (int i = 1; width > 1 || height > 1; ++i) {
        // HalfSize has finished reading the old buffer before the assignment replaces it; `above`
        // must then be set anew.
        level = HalfSize(above, width, height);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        above = level.data();
    }
}

} // namespace engine
