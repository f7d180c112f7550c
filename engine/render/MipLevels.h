#pragma once
// Uploads a picture with its whole mip chain into the bound 2D texture.
//
// The levels are made on the CPU, each texel the mean of the 2x2 block
// above it (the last row or column repeated where a size is odd), rather
// than by glGenerateMipmap: a software renderer, like some phone drivers,
// runs that as draws whose shaders it compiles on first use, a tenth of a
// second for the first texture it meets, inside the first frame that shows
// it. Averaging a few hundred kilobytes here costs a millisecond or two.

#include <cstdint>
#include <vector>

namespace engine {

class MipLevels {
public:
    // RGBA, 8 bits a channel, rows packed; the rows' order is the caller's.
    static void Upload(const std::uint8_t* rgba, int width, int height, bool mipmaps);
    // The level below one of width x height: max(1, size / 2) each way.
    static std::vector<std::uint8_t> HalfSize(const std::uint8_t* rgba, int width, int height);
};

} // namespace engine
