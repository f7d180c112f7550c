#pragma once
// The coach's painted pictures: liveries (the whole body and its glass
// laid out as BusMeshes' regions), the rim atlas (4 x 2 designs) and the
// lamp glass (unlit below, lit above). Painting them is a good part of a
// start; with the asset cache on, later starts read what the first painted.

#include "engine/render/Image.h"

#include <cstdint>

namespace content {

class BusTextures {
public:
    static constexpr int LIVERY_COUNT = 8;
    static constexpr int RIM_COLUMNS = 4;
    static constexpr int RIM_ROWS = 2;
    static constexpr int RIM_COUNT = RIM_COLUMNS * RIM_ROWS;

    // The asset cache's version of these pictures: raise it with any change
    // to how they are painted.
    static constexpr std::uint32_t VERSION = 2;

    // Livery by number (wrapped into range). Alpha: 1 on paint, the glass's
    // see-through amount on the window band and screens.
    static engine::Image Livery(int number);
    static engine::Image RimAtlas();
    static engine::Image LampGlass();
    // Texture offset that moves BusMeshes::RimFace's cell onto rim `number`.
    static float RimOffsetU(int number);
    static float RimOffsetV(int number);

    // The same pictures painted afresh, bypassing the cache.
    static engine::Image PaintLivery(int number);
    static engine::Image PaintRimAtlas();
    static engine::Image PaintLampGlass();
};

} // namespace content
