/*
 * Paints three white shapes into one shared 256 x 64 sheet on the first request, then hands out
 * references to the same sprites for the rest of the run.
 */
#include "engine/ui/UiSprites.h"

#include "engine/ui/VectorPainter.h"

#include <cstring>

namespace engine {
namespace {

struct Sheet {
    std::shared_ptr<SpriteSheet> sheet = std::make_shared<SpriteSheet>(256, 64);
    Sprite white, rounded, circle;
    Sheet() {
        // A white block for White(), away from the shapes so filtering never mixes them.
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                std::memset(sheet->Pixels() + static_cast<std::ptrdiff_t>(y * 256 + x) * 4, 255, 4);
        // Takes pixels 6 to 9 of a block spanning 4 to 11, leaving two white pixels around the
        // sprite.
        white = Sprite(sheet, 6, 6, 4, 4, "white");
        VectorPainter rounded(*sheet, 64, 0, 64, 64, 64, 64);
        rounded.FillRoundedRect({0, 0}, {64, 64}, 16, Color::White());
        this->rounded = Sprite(sheet, 64, 0, 64, 64, "rounded").WithBorder(20);
        VectorPainter circle(*sheet, 128, 0, 64, 64, 64, 64);
        // The edge fades from 31 to 32 pixels out, so a radius of 31.5 just fits the 64 pixel
        // cell.
        circle.FillCircle({32, 32}, 31.5f, Color::White());
        this->circle = Sprite(sheet, 128, 0, 64, 64, "circle");
        sheet->MarkChanged();
    }
};

const Sheet& Get() {
    static const Sheet sheet;
    return sheet;
}

} // namespace

const Sprite& UiSprites::White() {
    return Get().white;
}
const Sprite& UiSprites::Rounded() {
    return Get().rounded;
}
const Sprite& UiSprites::Circle() {
    return Get().circle;
}

} // namespace engine
