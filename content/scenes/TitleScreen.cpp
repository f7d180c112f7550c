/*
 * Builds a canvas and fills it from back to front: the sky, the bands of dusk, the road with its
 * dashes, then the title and tagline. The opaque sky has to go in first or it would cover the
 * rest. The canvas's object is returned, so that a screen can add its own widgets after these and
 * have them in front.
 */
#include "content/scenes/TitleScreen.h"

#include "content/ui/Bilingual.h"
#include "content/ui/HudKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::UiBuilder;

namespace {

// Against a layout height of 720 this covers screens up to about 5.5 times as wide as they are
// high.
constexpr float STRIP = 4000.f;

} // namespace

SceneObject* TitleScreen::Build(const char* name, int sortOrder, float titleY) {
    engine::Canvas* canvas = UiBuilder::AddCanvas(name, sortOrder);
    canvas->screenMatchMode = engine::eScreenMatchMode::Expand;
    SceneObject* root = &canvas->Owner();
    // Opaque, so that a scene building behind it stays out of sight.
    engine::UiImage* sky =
        UiBuilder::AddImage(root, "Sky", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {}, Color::FromBytes(16, 22, 38));
    // The 1280x720 given above is only a starting size; stretching ties the sky to the canvas,
    // whatever the screen's shape. The bands that follow lose 8 of alpha each, from 120 at the
    // lowest to 120 - 8 * 14 = 8 at the fifteenth, so a sixteenth would still be valid at 0 but a
    // seventeenth would go negative.
    sky->GetRect()->Stretch();
    // The last of the evening over the horizon, fading upwards; wider than
    // the widest screen, like the road, so both run off the sides.
    for (int band = 0; band < 15; ++band)
        UiBuilder::AddImage(root, "Dusk", {0.5f, 0.f}, {0, 180.f + 12.f * static_cast<float>(band)},
                            {STRIP, 12}, {}, Color::FromBytes(170, 80, 40, 120 - 8 * band));
    engine::UiImage* road = UiBuilder::AddImage(root, "Road", {0.5f, 0.f}, {0, 60}, {STRIP, 120}, {},
                                                Color::FromBytes(40, 42, 48));
    // Twenty-one dashes with centres 200 apart run from -2000 to 2000, the full length of STRIP,
    // so a longer strip needs more of them. Each is 110 long, which leaves gaps of 90.
    for (int i = -10; i <= 10; ++i)
        UiBuilder::AddImage(&road->Owner(), "Dash", {0.5f, 0.5f}, {static_cast<float>(i) * 200.f, 0},
                            {110, 8}, {}, Color::FromBytes(235, 200, 90));
    HudKit::Label(root, "Title", {0.5f, 0.5f}, {0, titleY}, {900, 140}, "LINTAS",
                  {.fontSize = 120.f,
                   .color = HudKit::ACCENT,
                   .bold = true,
                   .shadow = Color(0, 0, 0, 0.8f),
                   .shadowOffset = {5, -5}});
    // Placed from titleY so that it keeps its distance under the name: a title at 150 puts it at
    // 62.
    Bilingual::Label(root, "Tagline", {0.5f, 0.5f}, {0, titleY - 88.f}, {900, 40},
                     "INTERCITY BUSES ACROSS INDONESIA", "BUS ANTARKOTA DI JALAN INDONESIA",
                     {.fontSize = 26.f, .color = HudKit::TEXT_DIM});
    return root;
}

} // namespace content
