#include "content/ui/GameIcon.h"

#include "engine/ui/SpriteSheet.h"
#include "engine/ui/VectorPainter.h"

#include <algorithm>

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float DESIGN = 256.f; // the icon is drawn on a 256 x 256 grid, y up

} // namespace

void GameIcon::Paint(engine::SpriteSheet& sheet) {
    engine::VectorPainter p(sheet, 0, 0, sheet.Width(), sheet.Height(), DESIGN, DESIGN);
    // The badge: an evening sky over a road.
    p.FillRoundedRectGradient({8, 8}, {248, 248}, 52, Color::FromBytes(232, 92, 48),
                              Color::FromBytes(255, 196, 84));
    p.FillCircle({128, 150}, 54, Color::FromBytes(255, 232, 150, 200)); // the setting sun
    p.FillPolygon({{8, 8}, {248, 8}, {248, 70}, {8, 70}}, Color::FromBytes(52, 58, 70));
    p.FillPolygon({{104, 8}, {152, 8}, {134, 70}, {122, 70}}, Color::FromBytes(245, 245, 235)); // centre line
    // The bus, from the front: body, windscreen, destination board, lamps, bumper, wheels.
    p.FillRect({62, 22}, {86, 44}, Color::FromBytes(24, 26, 30));
    p.FillRect({170, 22}, {194, 44}, Color::FromBytes(24, 26, 30));
    p.FillRoundedRect({52, 36}, {204, 206}, 26, Color::FromBytes(20, 122, 140));
    p.FillRoundedRect({60, 44}, {196, 98}, 16, Color::FromBytes(240, 244, 246));
    p.FillRoundedRect({66, 110}, {190, 174}, 12, Color::FromBytes(28, 44, 70));
    p.FillPolygon({{74, 118}, {118, 118}, {88, 166}, {74, 166}}, Color::FromBytes(120, 170, 210, 150));
    p.FillRoundedRect({78, 182}, {178, 198}, 6, Color::FromBytes(255, 206, 64));
    p.FillCircle({82, 70}, 12, Color::FromBytes(255, 238, 160));
    p.FillCircle({174, 70}, 12, Color::FromBytes(255, 238, 160));
    p.FillRoundedRect({104, 58}, {152, 82}, 6, Color::FromBytes(210, 216, 222));
    p.FillRoundedRect({46, 38}, {210, 52}, 7, Color::FromBytes(60, 64, 72));
    // Mirrors, so that even at 16 px it reads as a bus and not a box.
    p.Line({52, 170}, {36, 182}, 6, Color::FromBytes(40, 44, 50));
    p.Line({204, 170}, {220, 182}, 6, Color::FromBytes(40, 44, 50));
    p.FillRoundedRect({28, 150}, {42, 184}, 5, Color::FromBytes(40, 44, 50));
    p.FillRoundedRect({214, 150}, {228, 184}, 5, Color::FromBytes(40, 44, 50));
}

engine::Image GameIcon::Render(int size) {
    size = std::max(size, 1);
    engine::SpriteSheet sheet(size, size);
    Paint(sheet);
    engine::Image image(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t px[4];
            sheet.Get(x, y, px);
            const int a = px[3];
            auto straight = [a](std::uint8_t c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a));
            };
            image.Set(x, y, {straight(px[0]), straight(px[1]), straight(px[2]), px[3]});
        }
    return image;
}

} // namespace content
