#include "content/ui/HudKit.h"

#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::UiBuilder;
using engine::UiImage;
using engine::Vector2;

const Color HudKit::PANEL(1.f, 1.f, 1.f, 0.92f);
const Color HudKit::ACCENT = Color::FromBytes(255, 176, 32);
const Color HudKit::TEXT_DIM(1.f, 1.f, 1.f, 0.72f);

namespace {

const Color SHADOW(0.f, 0.f, 0.f, 0.5f);
const Color RED_ZONE = Color::FromBytes(230, 60, 50);
const Color HUB = Color::FromBytes(230, 230, 230);
const Color DIAL_FACE(0.04f, 0.05f, 0.07f, 0.92f);

const engine::Sprite& Art(ePanel panel) {
    return IconAtlas::Get().Panel(panel);
}

} // namespace

UiImage* HudKit::Decor(SceneObject* parent, const std::string& name, const Vector2& anchor,
                       const Vector2& position, const Vector2& size, const engine::Sprite& sprite,
                       const Color& color) {
    UiImage* image = UiBuilder::AddImage(parent, name, anchor, position, size, sprite, color);
    image->raycastTarget = false;
    return image;
}

UiImage* HudKit::Decor(SceneObject* parent, const std::string& name, const Vector2& anchor,
                       const Vector2& position, const Vector2& size, ePanel panel, const Color& color) {
    return Decor(parent, name, anchor, position, size, Art(panel), color);
}

UiImage* HudKit::Icon(SceneObject* parent, const std::string& name, eIcon icon, const Vector2& anchor,
                      const Vector2& position, float size, const Color& color) {
    UiImage* image = Decor(parent, name, anchor, position, {size, size}, IconAtlas::Get().Icon(icon), color);
    image->preserveAspect = true;
    return image;
}

engine::TextLabel* HudKit::Label(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                 const Vector2& position, const Vector2& size, const std::string& text,
                                 const LabelStyle& style) {
    engine::TextLabel* label = UiBuilder::AddLabel(parent, name, anchor, position, size, text, style.fontSize,
                                                   style.color, style.align);
    label->bold = style.bold;
    label->raycastTarget = false;
    label->shadowColor = style.shadow;
    label->shadowOffset = style.shadowOffset;
    label->wrap = style.wrap;
    return label;
}

UiImage* HudKit::Panel(SceneObject* parent, const std::string& name, const Vector2& anchor,
                       const Vector2& position, const Vector2& size, ePanel kind, const Color& color) {
    // The shadow holds the panel: one object fewer for the layout to walk
    // every frame. It lies a little below the panel, whose middle is where a
    // rectangle of `size` placed at `position` would have its middle.
    UiImage* shadow =
        Decor(parent, name, anchor, position, size + Vector2(18, 18), ePanel::Shadow, Color(0, 0, 0, 0.55f));
    shadow->GetRect()->pivot = {0.5f, 0.5f};
    shadow->GetRect()->SetAnchoredPosition(position + (Vector2(0.5f) - anchor) * size + Vector2(0, -4));
    return Decor(&shadow->Owner(), "Panel", {0.5f, 0.5f}, {0, 4}, size, kind, color);
}

UiImage* HudKit::Gauge(SceneObject* parent, const std::string& name, const Vector2& anchor,
                       const Vector2& position, const Vector2& size, const Color& fill) {
    UiImage* track =
        Decor(parent, name, anchor, position, size, engine::UiSprites::Rounded(), Color(0, 0, 0, 0.55f));
    track->borderScale = 0.35f;
    UiImage* bar = Decor(&track->Owner(), "Fill", {0.5f, 0.5f}, {0, 0}, size - Vector2(6, 6),
                         engine::UiSprites::White(), fill);
    bar->type = UiImage::eType::Filled;
    bar->fillMethod = UiImage::eFillMethod::Horizontal;
    return bar;
}

HudKit::Parts HudKit::IconButtonParts(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                      const Vector2& position, const Vector2& size, eIcon icon,
                                      const std::string& label, const Color& face) {
    UiImage* button = UiBuilder::AddImage(parent, name, anchor, position, size, Art(ePanel::Button), face);
    button->borderScale = 0.6f;
    SceneObject& o = button->Owner();
    if (label.empty()) {
        Icon(&o, "Icon", icon, {0.5f, 0.5f}, {0, 0}, std::min(size.x, size.y) * 0.62f);
        return {o, button};
    }
    // The icon in the upper part, the label along the bottom.
    Icon(&o, "Icon", icon, {0.5f, 1.f}, {0, -size.y * 0.08f}, size.y * 0.5f);
    Label(&o, "Label", {0.5f, 0.f}, {0, size.y * 0.05f}, {size.x - 8.f, size.y * 0.36f}, label,
          {.fontSize = size.y * 0.26f,
           .bold = true,
           .shadow = Color(0, 0, 0, 0.35f),
           .shadowOffset = {1, -1.5f}});
    return {o, button};
}

// The control's object is a bare rectangle holding the shadow, the face and
// the picture in drawing order. The face takes the touches, which go up to
// the control; the rectangle draws nothing, so it costs the layout nothing.
HudKit::Parts HudKit::RoundParts(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                 const Vector2& position, float size, eIcon icon, const Color& tint,
                                 float iconScale) {
    SceneObject& o = UiBuilder::AddRect(parent, name, anchor, position, {size, size})->Owner();
    // The shadow reaches out on the side away from the anchor.
    Decor(&o, "Shadow", anchor, {0, -5}, {size + 14, size + 14}, ePanel::Shadow, SHADOW);
    UiImage* face =
        UiBuilder::AddImage(&o, "Face", {0.5f, 0.5f}, {0, 0}, {size, size}, Art(ePanel::RoundButton), tint);
    Icon(&o, "Icon", icon, {0.5f, 0.5f}, {0, 0}, size * iconScale);
    return {o, face};
}

HudKit::Parts HudKit::PedalParts(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                 const Vector2& position, const Vector2& size, eIcon icon,
                                 const std::string& caption, const Color& captionColor) {
    engine::AnchoredRect* rect = UiBuilder::AddRect(parent, name, anchor, position, size);
    // Centred on `position`: the control layouts place pedals by their middles.
    rect->pivot = {0.5f, 0.5f};
    SceneObject& o = rect->Owner();
    Decor(&o, "Shadow", {0.5f, 0.5f}, {0, -6}, size + Vector2(16, 16), ePanel::Shadow, SHADOW);
    UiImage* plate = UiBuilder::AddImage(&o, "Plate", {0.5f, 0.5f}, {0, 0}, size, Art(ePanel::Panel), PANEL);
    UiImage* art = Icon(&o, "Pedal", icon, {0.5f, 0.5f}, {0, 8}, size.x * 0.95f);
    art->GetRect()->sizeDelta = {size.x * 0.9f, size.y * 0.78f};
    if (!caption.empty())
        Label(&o, "Caption", {0.5f, 0.f}, {0, 18}, {size.x, 24}, caption,
              {.fontSize = 17.f, .color = captionColor, .bold = true});
    return {o, plate, art};
}

engine::Graphic* HudKit::AsGraphic(UiImage* picture) {
    return picture;
}

SceneObject& HudKit::DialNeedle(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                const Vector2& position, float size, const std::string& unit) {
    UiImage* face =
        Decor(parent, name, anchor, position, {size, size}, engine::UiSprites::Circle(), DIAL_FACE);
    SceneObject* f = &face->Owner();
    Decor(f, "Ring", {0.5f, 0.5f}, {0, 0}, {size, size}, ePanel::Outline, Color(1, 1, 1, 0.18f));
    // Tick marks round the dial's 240 degrees, the last two in the red.
    const float tickLength = size * 0.09f;
    for (int i = 0; i <= 8; ++i) {
        UiImage* tick = Decor(f, "Tick", {0.5f, 0.5f}, {0, 0}, {3, tickLength}, engine::UiSprites::White(),
                              i >= 7 ? RED_ZONE : TEXT_DIM);
        tick->GetRect()->pivot = {0.5f, -(size * 0.5f - size * 0.13f) / tickLength};
        tick->GetRect()->SetLocalRotation(120.f - 30.f * static_cast<float>(i));
    }
    UiImage* needle =
        Decor(f, "Needle", {0.5f, 0.5f}, {0, 0}, {5, size * 0.42f}, engine::UiSprites::White(), ACCENT);
    needle->GetRect()->pivot = {0.5f, 0.08f};
    Decor(f, "Hub", {0.5f, 0.5f}, {0, 0}, {14, 14}, engine::UiSprites::Circle(), HUB);
    Label(f, "Unit", {0.5f, 0.f}, {0, size * 0.2f}, {size, 20}, unit, {.fontSize = 14.f, .color = TEXT_DIM});
    return needle->Owner();
}

} // namespace content
