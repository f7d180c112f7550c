#pragma once
// How a HUD label looks, for HudKit::Label. Designated initialisers read
// well: HudKit::Label(..., {.fontSize = 30.f, .bold = true}).

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace content {

struct LabelStyle {
    float fontSize = 22.f;
    engine::Color color = engine::Color::White();
    bool bold = false;
    engine::eTextAnchor align = engine::eTextAnchor::MiddleCenter;
    // A drop shadow keeps text legible over the moving city; clear for none.
    engine::Color shadow = engine::Color(0.f, 0.f, 0.f, 0.6f);
    engine::Vector2 shadowOffset = engine::Vector2(2.f, -2.f);
    bool wrap = false;
};

} // namespace content
