/*
 * Allocates a zeroed, fully transparent pixel buffer with an id from a process-wide counter, and
 * reads single pixels with bounds checks.
 */
#include "engine/ui/SpriteSheet.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextSheetId{1};
}

SpriteSheet::SpriteSheet(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u, 0),
      id_(g_nextSheetId++) {}

void SpriteSheet::Get(int x, int y, std::uint8_t out[4]) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    // Rows are packed, four bytes a pixel: with a width of 10, pixel (3, 2) starts at (2 * 10 + 3)
    // * 4 = 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
    std::copy_n(pixels_.data() + i, 4, out);
}

} // namespace engine
