#pragma once
// The game's icon, drawn in code like every other picture of the game: a
// bus seen from the front on an evening road, on a rounded badge. It is
// painted afresh at each size, so a 16 px icon is as crisp as a 256 px one.
// The desktop's icons (tools/icon-render) and the window's come from here.

#include "engine/render/Image.h"

namespace engine {
class SpriteSheet;
}

namespace content {

class GameIcon {
public:
    // Straight (not premultiplied) RGBA, transparent outside the badge.
    static engine::Image Render(int size);
    // Onto a whole sheet, premultiplied as sheets are.
    static void Paint(engine::SpriteSheet& sheet);
};

} // namespace content
