#pragma once
// The coach's painted pictures: liveries (the whole body and its glass
// laid out as BusMeshes' regions), the rim atlas (4 x 2 designs) and the
// lamp glass (unlit below, lit above).

#include "engine/render/Image.h"

namespace content {

class BusTextures {
public:
    static constexpr int LIVERY_COUNT = 8;
    static constexpr int RIM_COLUMNS = 4;
    static constexpr int RIM_ROWS = 2;
    static constexpr int RIM_COUNT = RIM_COLUMNS * RIM_ROWS;

    // Livery by number (wrapped into range). Alpha: 1 on paint, the glass's
    // see-through amount on the window band and screens.
    static engine::Image Livery(int number);
    static engine::Image RimAtlas();
    static engine::Image LampGlass();
    // Texture offset that moves BusMeshes::RimFace's cell onto rim `number`.
    static float RimOffsetU(int number);
    static float RimOffsetV(int number);
};

} // namespace content
