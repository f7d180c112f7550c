/*
 * Builds a full-screen advert card in two stages. The drawing functions paint a 960 by 540 picture
 * into a sprite sheet, back to front, with y growing upward. Build then lays that picture, the
 * texts, a countdown ring, a close button and a reward note on a canvas, and hands the controls to
 * one AdvertCard component. The picture is painted on the first call and shared by later cards,
 * while the canvas and its objects are new on each call.
 */
#include "content/hud/AdvertCardBuilder.h"

#include "content/ui/HudKit.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdvertCard.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/VectorPainter.h"

#include <memory>

namespace content {

using engine::Color;
using engine::Vector2;
using engine::VectorPainter;

namespace {

// The same 16:9 shape as the 1120 by 630 image that shows it, so the picture grows by 7/6 both
// ways without distortion. Many positions below are fixed pixels and do not follow a change of
// size.
constexpr int POSTER_W = 960;
constexpr int POSTER_H = 540;

void Skyline(VectorPainter& p) {
    // Towers in two rows, the far ones paler, with lit windows.
    unsigned seed = 7;
    // A linear congruential generator: the unsigned seed wraps on overflow, and its top 24 bits,
    // which a float holds exactly, become a fraction scaled into lo to hi. The fixed seed repeats
    // the same skyline on every run. All draws share it, so an added or reordered call changes
    // everything drawn after it.
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    // The far row goes first and stands 30 pixels higher, so the near towers overlap it.
    for (int row = 0; row < 2; ++row) {
        const Color body = row == 0 ? Color(0.34f, 0.25f, 0.42f) : Color(0.16f, 0.12f, 0.24f);
        const float base = row == 0 ? 200.f : 170.f;
        for (float x = -10.f; x < POSTER_W;) {
            const float w = next(34.f, 80.f);
            const float h = next(60.f, row == 0 ? 260.f : 200.f);
            p.FillRect({x, base}, {x + w, base + h}, body);
            const Color lit = row == 0 ? Color(0.95f, 0.8f, 0.5f, 0.45f) : Color(1.f, 0.85f, 0.45f, 0.8f);
            // The limits keep each 6 by 8 window at least 2 pixels inside the right wall and the
            // roof. A tower 40 wide gets columns at 6, 18 and 30, and one 60 high gets rows at 12,
            // 28 and 44. About 45 percent are lit.
            for (float wy = base + 12.f; wy < base + h - 10.f; wy += 16.f)
                for (float wx = x + 6.f; wx < x + w - 8.f; wx += 12.f)
                    if (next(0.f, 1.f) < 0.45f) p.FillRect({wx, wy}, {wx + 6.f, wy + 8.f}, lit);
            // Each step is at least 36 pixels, the narrowest tower plus the smallest gap, so the
            // loop ends.
            x += w + next(2.f, 14.f);
        }
    }
    // The national monument's flame over the towers.
    p.FillPolygon({{700, 170}, {716, 170}, {711, 400}, {705, 400}}, Color(0.9f, 0.88f, 0.82f));
    p.FillRect({690, 160}, {726, 175}, Color(0.9f, 0.88f, 0.82f));
    // Reaches down to y 398, just under the column's top at 400, so no gap shows between them.
    p.FillEllipse({708, 412}, 9.f, 14.f, Color(1.f, 0.75f, 0.2f));
}

// The point x, y is the body's lower left corner, not the ground: the wheels are centred on y and
// hang 30 pixels below it.
void Coach(VectorPainter& p, float x, float y) {
    const float len = 420.f, h = 120.f;
    p.Shadow({x + 6, y - 14}, {x + len - 6, y + 6}, 10.f, 14.f, Color(0, 0, 0, 0.45f));
    // The body: amber with a red sweep, a rounded nose on the right.
    p.FillRoundedRect({x, y}, {x + len, y + h}, 22.f, Color(0.98f, 0.7f, 0.14f));
    p.FillPolygon({{x + 10, y + 18}, {x + len - 30, y + 58}, {x + len - 30, y + 76}, {x + 10, y + 36}},
                  Color(0.82f, 0.12f, 0.1f));
    p.FillRoundedRect({x + len - 70, y + 54}, {x + len - 8, y + h - 10}, 12.f, Color(0.14f, 0.2f, 0.28f));
    // The last window spans x + 300 to x + 348 and the windscreen starts at x + 350, so a seventh
    // would not fit. Drawn after the red sweep, the glass covers the part of it that rises past y
    // + 62.
    for (int i = 0; i < 6; ++i) {
        const float wx = x + 20.f + static_cast<float>(i) * 56.f;
        p.FillRoundedRect({wx, y + 62}, {wx + 48, y + h - 12}, 6.f, Color(0.16f, 0.24f, 0.34f));
        p.FillRect({wx + 4, y + h - 26}, {wx + 44, y + h - 16}, Color(0.5f, 0.7f, 0.85f, 0.5f));
    }
    p.FillRect({x + len - 10, y + 24}, {x + len, y + 40}, Color(1.f, 0.95f, 0.7f));
    p.FillRect({x, y + 24}, {x + 8, y + 40}, Color(0.9f, 0.1f, 0.1f));
    for (float wx : {x + 80.f, x + len - 95.f}) {
        p.FillCircle({wx, y}, 30.f, Color(0.08f, 0.08f, 0.09f));
        p.FillCircle({wx, y}, 15.f, Color(0.75f, 0.76f, 0.8f));
    }
}

std::shared_ptr<engine::SpriteSheet> Poster() {
    auto sheet = std::make_shared<engine::SpriteSheet>(POSTER_W, POSTER_H);
    VectorPainter p(*sheet);
    p.FillRoundedRectGradient({0, 0}, {POSTER_W, POSTER_H}, 0.f, Color(0.98f, 0.55f, 0.3f),
                              Color(0.2f, 0.14f, 0.38f));
    // Painted before the skyline so that the towers stand in front of it.
    p.FillCircle({250, 250}, 80.f, Color(1.f, 0.82f, 0.45f, 0.9f));
    Skyline(p);
    // The bridge the coach crosses, over the river.
    p.FillRect({0, 0}, {POSTER_W, 120}, Color(0.12f, 0.18f, 0.3f));
    p.FillRect({0, 120}, {POSTER_W, 150}, Color(0.3f, 0.3f, 0.34f));
    p.FillRect({0, 148}, {POSTER_W, 156}, Color(0.95f, 0.82f, 0.3f));
    for (float x = 20.f; x < POSTER_W; x += 60.f)
        p.FillRect({x, 156}, {x + 6, 190}, Color(0.5f, 0.5f, 0.55f));
    p.FillRect({0, 188}, {POSTER_W, 194}, Color(0.5f, 0.5f, 0.55f));
    for (float x = 30.f; x < POSTER_W; x += 90.f)
        p.FillRect({x, 40}, {x + 50, 44}, Color(0.9f, 0.6f, 0.35f, 0.5f));
    // Comes last to cover the railing. With y at 156 the wheels reach down to 126, onto the deck
    // that starts at 120.
    Coach(p, 470.f, 156.f);
    return sheet;
}

} // namespace

engine::AdvertCard* AdvertCardBuilder::Build() {
    engine::Canvas* canvas = engine::UiBuilder::AddCanvas("Advert card", 1000);
    engine::SceneObject* root = &canvas->Owner();
    engine::UiImage* back = engine::UiBuilder::AddImage(root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720},
                                                        {}, Color(0.04f, 0.04f, 0.07f, 1.f));
    back->GetRect()->Stretch();
    // A function-local static, so the drawing cost falls on the first card and the sheet stays in
    // memory until the program ends.
    static const std::shared_ptr<engine::SpriteSheet> poster = Poster();
    engine::UiImage* art = engine::UiBuilder::AddImage(root, "Poster", {0.5f, 0.5f}, {0, 40}, {1120, 630},
                                                       engine::Sprite::Whole(poster, "Advert poster"));
    // The name, slogans and badge are children of the poster, anchored to its corners, so they
    // move with it.
    engine::SceneObject* a = &art->Owner();
    HudKit::Label(a, "Name", {0, 1}, {290, -80}, {520, 100}, "LINTAS",
                  {.fontSize = 92.f, .bold = true, .shadowOffset = Vector2(4.f, -4.f)});
    HudKit::Label(a, "Slogan", {0, 1}, {290, -158}, {520, 50}, "Drive the roads of Indonesia",
                  {.fontSize = 32.f, .color = Color(1.f, 0.93f, 0.75f), .bold = true});
    HudKit::Label(a, "Slogan 2", {0, 1}, {290, -204}, {520, 40}, "Jalan-jalan keliling Nusantara",
                  {.fontSize = 24.f, .color = Color(1.f, 0.9f, 0.8f)});
    engine::UiImage* badge = HudKit::Decor(a, "Badge", {0, 0}, {150, 60}, {260, 60}, ePanel::Button,
                                           Color::FromBytes(60, 170, 90));
    HudKit::Label(&badge->Owner(), "Text", {0.5f, 0.5f}, {0, 0}, {240, 44}, "PLAY FREE",
                  {.fontSize = 26.f, .bold = true});
    HudKit::Label(root, "Sponsor", {0.5f, 0}, {0, 26}, {800, 30}, "A message from the makers of Lintas",
                  {.fontSize = 18.f, .color = HudKit::TEXT_DIM});

    // Sits on the root itself, so switching the root off or on does the same to the card's
    // component.
    auto* card = root->AddComponent<engine::AdvertCard>();
    // The countdown in a ring at the top right, then the close button there.
    engine::UiImage* ring = HudKit::Decor(root, "Countdown", {1, 1}, {-60, -56}, {72, 72},
                                          engine::UiSprites::Circle(), Color(0.f, 0.f, 0.f, 0.7f));
    card->countdownLabel = HudKit::Label(&ring->Owner(), "Seconds", {0.5f, 0.5f}, {0, 0}, {72, 72}, "5",
                                         {.fontSize = 34.f, .bold = true});
    card->countdownGO = &ring->Owner();
    // Shares the ring's position and size, so the two are meant to take turns; the card holds a
    // handle to each.
    auto* close = HudKit::RoundControl<engine::Button>(root, "Close", {1, 1}, {-60, -56}, 72, eIcon::Close,
                                                       Color(0.92f, 0.92f, 0.92f, 1.f));
    close->onClick.AddSceneListener(card, &engine::AdvertCard::Close);
    card->closeButton = close;
    engine::UiImage* note = HudKit::Decor(root, "Reward note", {1, 1}, {-260, -56}, {290, 50}, ePanel::Pill,
                                          Color(0.f, 0.f, 0.f, 0.7f));
    HudKit::Label(&note->Owner(), "Text", {0.5f, 0.5f}, {0, 0}, {270, 40}, "Reward granted",
                  {.fontSize = 22.f, .color = HudKit::ACCENT, .bold = true});
    card->rewardNote = &note->Owner();
    // Switched off only once every field is set. The caller has to activate the root to show the
    // card.
    root->SetActive(false);
    return card;
}

} // namespace content
