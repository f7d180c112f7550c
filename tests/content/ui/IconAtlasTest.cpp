/*
 * Checks the icon sheet by its pixels: icons must be solid, clear of their cell's edge and only
 * thinly softened, and panels that stretch must have nine-slice borders. The tests share the one
 * atlas from IconAtlas::Get and only read it, so their order does not matter. The last one lays
 * the sheet over a dark background and saves it as a PNG.
 */
#include "content/ui/IconAtlas.h"
#include "engine/render/Image.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

namespace {

using content::eIcon;
using content::ePanel;
using content::IconAtlas;

// Takes x and y from the sprite's own corner and adds the sprite's place in the sheet. Nothing
// here stops a point outside the sprite from reading its neighbour, so callers stay within the
// cell.
int Alpha(const engine::Sprite& s, int x, int y) {
    std::uint8_t px[4];
    s.Sheet()->Get(s.X() + x, s.Y() + y, px);
    return px[3];
}

TEST(IconAtlas, EveryIconIsDrawnInsideItsOwnCell) {
    const IconAtlas& atlas = IconAtlas::Get();
    // Running up to Count takes in a new icon without a change here, as long as the values run
    // from 0 without gaps.
    for (int i = 0; i < static_cast<int>(eIcon::Count); ++i) {
        const auto icon = static_cast<eIcon>(i);
        const engine::Sprite& s = atlas.Icon(icon);
        ASSERT_TRUE(s.Valid()) << IconAtlas::Name(icon);
        const int size = IconAtlas::ICON_SIZE;
        int solid = 0, edge = 0, soft = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int a = Alpha(s, x, y);
                if (a > 200)
                    ++solid;
                else if (a > 0)
                    ++soft;
                // The outer four pixels on each side must be fully clear; even the faintest alpha
                // there counts as reaching the edge.
                const bool border = x < 4 || y < 4 || x >= size - 4 || y >= size - 4;
                if (border && a > 0) ++edge;
            }
        }
        EXPECT_GT(solid, size * size / 12) << IconAtlas::Name(icon) << " is nearly empty";
        EXPECT_EQ(edge, 0) << IconAtlas::Name(icon)
                           << " reaches the edge of its cell and would bleed into its neighbours";
        // Anti-aliased: a rim of partly covered pixels, but thin.
        EXPECT_GT(soft, 0) << IconAtlas::Name(icon);
        EXPECT_LT(soft, solid) << IconAtlas::Name(icon) << " is blurry";
    }
}

TEST(IconAtlas, PanelsAreNineSlicedWhereTheyStretch) {
    const IconAtlas& atlas = IconAtlas::Get();
    for (ePanel p : {ePanel::Panel, ePanel::Button, ePanel::Pill, ePanel::Outline, ePanel::Shadow})
        EXPECT_TRUE(atlas.Panel(p).HasBorder()) << static_cast<int>(p);
    EXPECT_FALSE(atlas.Panel(ePanel::RoundButton).HasBorder());
    // The button's face is lighter at the top than at the bottom, and its corners are round.
    const engine::Sprite& button = atlas.Panel(ePanel::Button);
    std::uint8_t top[4], bottom[4], corner[4];
    // Sheet rows count downwards, so row 12 is near the top of the face and row 110 near the
    // bottom.
    button.Sheet()->Get(button.X() + 64, button.Y() + 12, top);
    button.Sheet()->Get(button.X() + 64, button.Y() + 110, bottom);
    button.Sheet()->Get(button.X() + 4, button.Y() + 4, corner);
    EXPECT_GT(top[0], bottom[0]);
    // Four pixels in from both sides still lies outside the rounded corner, so nothing may be
    // drawn there.
    EXPECT_EQ(corner[3], 0);
}

TEST(IconAtlas, SavesAPictureToLookAt) {
    // Not a check: the sheet, unpremultiplied, for a person to look at.
    const auto& sheet = *IconAtlas::Get().Sheet();
    engine::Image image(sheet.Width(), sheet.Height(), {40, 48, 60, 255});
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            std::uint8_t px[4];
            sheet.Get(x, y, px);
            // The sheet's colours are already multiplied by alpha, so only the background is
            // scaled. A red of 128 at alpha 128 over 40 gives 128 + 40 * 0.498, stored as 147.
            const float a = px[3] / 255.f;
            const engine::Color32 bg = image.At(x, y);
            // Premultiplied over the background.
            image.Set(x, y,
                      {static_cast<std::uint8_t>(px[0] + bg.r * (1 - a)),
                       static_cast<std::uint8_t>(px[1] + bg.g * (1 - a)),
                       static_cast<std::uint8_t>(px[2] + bg.b * (1 - a)), 255});
        }
    }
    EXPECT_TRUE(image.SavePng((testkit::OutputDir() / "icon-atlas.png").string()));
}

} // namespace
