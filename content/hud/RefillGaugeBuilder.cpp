/*
 * Nests a fill bar in a track on a plate and returns the plate and the fill, the two parts the
 * caller has to drive.
 */
#include "content/hud/RefillGaugeBuilder.h"

#include "content/ui/HudKit.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"

namespace content {

using engine::Color;
using engine::UiImage;

RefillGaugeBuilder::Gauge RefillGaugeBuilder::Build(engine::SceneObject& hud) {
    UiImage* plate = HudKit::Decor(&hud, "Refill gauge", {0.5f, 0.5f}, {0, 0}, {60, 144}, ePanel::Panel,
                                   Color(0.05f, 0.06f, 0.08f, 0.85f));
    HudKit::Icon(&plate->Owner(), "Fuel icon", eIcon::Fuel, {0.5f, 1.f}, {0, -8}, 28.f, HudKit::ACCENT);
    // The 18 by 88 fill is centred in this 24 by 94 track, leaving a rim of 3 on each side.
    UiImage* track = HudKit::Decor(&plate->Owner(), "Track", {0.5f, 0.f}, {0, 10}, {24, 94},
                                   engine::UiSprites::Rounded(), Color(0.f, 0.f, 0.f, 0.6f));
    UiImage* fill = HudKit::Decor(&track->Owner(), "Fill", {0.5f, 0.5f}, {0, 0}, {18, 88},
                                  engine::UiSprites::White(), Color::FromBytes(80, 210, 110));
    // Vertical filling shows fillAmount of the bar's height: 0.5 shows 44 of 88. It starts empty.
    fill->type = UiImage::eType::Filled;
    fill->fillMethod = UiImage::eFillMethod::Vertical;
    fill->fillOrigin = 0;
    fill->fillAmount = 0.f;
    plate->Owner().SetActive(false);
    return {&plate->Owner(), fill};
}

} // namespace content
