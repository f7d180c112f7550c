/*
 * Assembles HUD controls and decorations out of small trees of images, labels and bare rectangles
 * made through UiBuilder. Decor is the base for pictures that let touches through, while the faces
 * of controls come straight from UiBuilder::AddImage and keep taking them. Children are added from
 * back to front, so the order of the calls decides what covers what. The functions ending in Parts
 * build only the visuals; the header's templates then pass the result to Finish, which adds the
 * reacting component and wires the face and picture to it. DialNeedle serves the Dial template in
 * the same way.
 */
#include "content/ui/HudKit.h"

#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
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
const Color HudKit::GO = Color::FromBytes(46, 170, 90);
const Color HudKit::ADVERT = Color::FromBytes(40, 130, 220);
const Color HudKit::PLAIN = Color::FromBytes(70, 84, 108);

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
    // The rectangle is square but the atlas art need not be, so it is fitted inside instead of
    // being stretched.
    image->preserveAspect = true;
    return image;
}

engine::TextLabel* HudKit::Label(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                 const Vector2& position, const Vector2& size, const std::string& text,
                                 const LabelStyle& style) {
    engine::TextLabel* label = UiBuilder::AddLabel(parent, name, anchor, position, size, text, style.fontSize,
                                                   style.color, style.align);
    // AddLabel takes only the font size, colour and alignment. The rest of the style is copied
    // here, so a field added to LabelStyle has no effect until it is copied too.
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
    // The pivot moves to the middle, so the position must be worked out again for that point. With
    // anchor {0, 1}, position {20, -20} and size {200, 100} the middle is {20 + 100, -20 - 50} =
    // {120, -70}, and the shadow goes 4 lower, to {120, -74}.
    shadow->GetRect()->pivot = {0.5f, 0.5f};
    shadow->GetRect()->SetAnchoredPosition(position + (Vector2(0.5f) - anchor) * size + Vector2(0, -4));
    // The offset of 4 upwards cancels the shadow's drop, so the panel lands exactly where the
    // caller placed it. The shadow is 18 larger in both directions and so shows about 9 around it.
    return Decor(&shadow->Owner(), "Panel", {0.5f, 0.5f}, {0, 4}, size, kind, color);
}

UiImage* HudKit::Dialog(SceneObject* parent, const std::string& name, const Vector2& size, eIcon icon,
                        const std::string& title, const Color& iconColor) {
    UiImage* backdrop = UiBuilder::AddImage(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0},
                                            engine::UiSprites::White(), Color(0.f, 0.f, 0.f, 0.55f));
    // Created with no size, the backdrop gets its extent from the parent here. It comes from
    // AddImage, not Decor, so it remains a touch target; the panel on it does not.
    backdrop->GetRect()->Stretch();
    UiImage* panel = Panel(&backdrop->Owner(), "Window", {0.5f, 0.5f}, {0, 0}, size, ePanel::Panel,
                           Color(1.f, 1.f, 1.f, 1.f));
    panel->borderScale = 0.75f;
    // The panel's art lets the city through; a window must not show the
    // controls beneath it, so it lies on a solid plate of its own colour.
    UiImage* plate = Decor(panel->Owner().Parent(), "Plate", {0.5f, 0.5f}, {0, 4}, size - Vector2(6, 6),
                           engine::UiSprites::Rounded(), Color::FromBytes(22, 26, 36));
    plate->borderScale = 0.6f;
    // The plate is a sibling of the panel under the shadow's object and was added after it, so it
    // would cover the panel if it were not moved to the front of the list. Being 6 smaller, it
    // stays 3 inside the panel's edge on each side.
    plate->Owner().SetSiblingIndex(0);
    SceneObject* p = &panel->Owner();
    HudKit::Icon(p, "Icon", icon, {0.5f, 1.f}, {0, -14}, 64.f, iconColor);
    // The icon takes up 14 to 78 below the top edge, so a title starting at 88 leaves a gap of 10.
    // Its width keeps 20 free on either side.
    Label(p, "Title", {0.5f, 1.f}, {0, -88}, {size.x - 40.f, 40}, title, {.fontSize = 30.f, .bold = true});
    return panel;
}

SceneObject* HudKit::ButtonRow(SceneObject* parent, const std::string& name, const Vector2& position,
                               float height) {
    engine::AnchoredRect* rect = UiBuilder::AddRect(parent, name, {0.5f, 0.f}, position, {0, height});
    // The rectangle was made with its pivot on the bottom edge. Once that is moved to the middle
    // the position is set again, so that it means the row's centre.
    rect->pivot = {0.5f, 0.5f};
    rect->SetAnchoredPosition(position);
    auto* layout = rect->Owner().AddComponent<engine::ListLayout>();
    layout->axis = engine::ListLayout::eAxis::Horizontal;
    layout->spacing = 30.f;
    // The width starts at 0 and comes from the children; with the pivot in the middle, the row
    // widens and narrows evenly to both sides.
    layout->fitContent = true;
    return &rect->Owner();
}

engine::Button* HudKit::TextButton(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                   const Vector2& position, const Vector2& size, eIcon icon,
                                   const std::string& label, const Color& face) {
    UiImage* image = UiBuilder::AddImage(parent, name, anchor, position, size, Art(ePanel::Button), face);
    image->borderScale = 0.6f;
    SceneObject& o = image->Owner();
    // For a button of 300 x 80 the icon is 44.8 wide and spans 14 to 58.8. The label starts at
    // 66.8 and is 225.2 wide, ending at 292, which leaves 8 at the right. The width must exceed
    // the icon's by more than 30, or nothing remains for the text.
    const float iconSize = size.y * 0.56f;
    // Icon and label centred together as one line.
    const float textWidth = size.x - iconSize - 30.f;
    Icon(&o, "Icon", icon, {0.f, 0.5f}, {14.f, 0}, iconSize);
    Label(&o, "Label", {0.f, 0.5f}, {22.f + iconSize, 2}, {textWidth, size.y - 8.f}, label,
          {.fontSize = std::min(24.f, size.y * 0.34f),
           .bold = true,
           .shadow = Color(0, 0, 0, 0.35f),
           .shadowOffset = {1, -1.5f}});
    auto* button = o.AddComponent<engine::Button>();
    // The face is what the button restyles when pressed; the icon and label keep their own
    // colours.
    button->targetGraphic = image;
    return button;
}

engine::Toggle* HudKit::Choice(SceneObject* parent, const std::string& name, const Vector2& anchor,
                               const Vector2& position, const Vector2& size, const std::string& label,
                               engine::ToggleGroup* group) {
    UiImage* face = UiBuilder::AddImage(parent, name, anchor, position, size, Art(ePanel::Button), PLAIN);
    face->borderScale = 0.6f;
    SceneObject* o = &face->Owner();
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    // The amber copy lies over the dark face and is the toggle's graphic, so it shows only while
    // the segment is on. The label is added after it, or the lit segment would hide its text.
    UiImage* lit = Decor(o, "On", {0.5f, 0.5f}, {0, 0}, size, ePanel::Button, ACCENT);
    lit->GetRect()->Stretch();
    lit->borderScale = 0.6f;
    toggle->graphic = lit;
    Label(o, "Label", {0.5f, 0.5f}, {0, 2}, size - Vector2(8, 4), label, {.fontSize = 19.f, .bold = true});
    if (group) toggle->SetGroup(group);
    // Starts off without calling listeners, so building a screen does not count as a choice. The
    // caller selects the segment that is to be lit first.
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

engine::Toggle* HudKit::Switch(SceneObject* parent, const std::string& name, const Vector2& anchor,
                               const Vector2& position, const Vector2& size, const std::string& caption) {
    engine::AnchoredRect* rect = UiBuilder::AddRect(parent, name, anchor, position, size);
    SceneObject* o = &rect->Owner();
    // The whole row takes the tap, not only the box.
    UiImage* hit = UiBuilder::AddImage(o, "Hit", {0.5f, 0.5f}, {0, 0}, size, engine::UiSprites::White(),
                                       Color(0, 0, 0, 0));
    // Fully transparent, yet still a touch target: touches landing here go up to the toggle on the
    // row's object, which has no picture of its own.
    hit->GetRect()->Stretch();
    const float box = size.y;
    UiImage* face =
        UiBuilder::AddImage(o, "Box", {0.f, 0.5f}, {0, 0}, {box, box}, Art(ePanel::Button), PLAIN);
    face->borderScale = 0.5f;
    // The box lets touches through to the hit area behind it, as do the check and the caption.
    face->raycastTarget = false;
    UiImage* check = Icon(&face->Owner(), "Check", eIcon::Check, {0.5f, 0.5f}, {0, 0}, box * 0.8f, GO);
    // The box is as wide as the row is high. In a row of 300 x 40 the caption starts at 52 and is
    // 248 wide, reaching the right edge.
    Label(o, "Caption", {0.f, 0.5f}, {box + 12.f, 0}, {size.x - box - 12.f, size.y}, caption,
          {.fontSize = 20.f, .align = engine::eTextAnchor::MiddleLeft});
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

UiImage* HudKit::Gauge(SceneObject* parent, const std::string& name, const Vector2& anchor,
                       const Vector2& position, const Vector2& size, const Color& fill) {
    UiImage* track =
        Decor(parent, name, anchor, position, size, engine::UiSprites::Rounded(), Color(0, 0, 0, 0.55f));
    track->borderScale = 0.35f;
    // Inset by 3 on each side, so the dark track stays visible as a rim even when the gauge is
    // full.
    UiImage* bar = Decor(&track->Owner(), "Fill", {0.5f, 0.5f}, {0, 0}, size - Vector2(6, 6),
                         engine::UiSprites::White(), fill);
    // A filled image is cut off at its fill amount and keeps its rectangle, so a new reading needs
    // no resizing.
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
    // Without a label no "Label" child is made, and the icon is sized by the shorter side: 49.6 on
    // a 120 x 80 button.
    if (label.empty()) {
        Icon(&o, "Icon", icon, {0.5f, 0.5f}, {0, 0}, std::min(size.x, size.y) * 0.62f);
        return {o, button};
    }
    // The icon in the upper part, the label along the bottom.
    Icon(&o, "Icon", icon, {0.5f, 1.f}, {0, -size.y * 0.08f}, size.y * 0.5f);
    // On a button 100 high the label spans 5 to 41 from the bottom and the icon 42 to 92, so the
    // two never overlap. All of these are shares of the height and keep their proportions at other
    // sizes.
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
    // Added last, to lie on the face. With an iconScale of 0.62 a control of 100 gets an icon of
    // 62.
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
    // Reaches 8 past the plate on each side and sits 6 lower, so 2 show above it and 14 below.
    Decor(&o, "Shadow", {0.5f, 0.5f}, {0, -6}, size + Vector2(16, 16), ePanel::Shadow, SHADOW);
    UiImage* plate = UiBuilder::AddImage(&o, "Plate", {0.5f, 0.5f}, {0, 0}, size, Art(ePanel::Panel), PANEL);
    UiImage* art = Icon(&o, "Pedal", icon, {0.5f, 0.5f}, {0, 8}, size.x * 0.95f);
    // Icon made a square; this replaces it with the area free for the pedal, 126 x 156 on a plate
    // of 140 x 200. The art keeps its aspect inside that area.
    art->GetRect()->sizeDelta = {size.x * 0.9f, size.y * 0.78f};
    if (!caption.empty())
        Label(&o, "Caption", {0.5f, 0.f}, {0, 18}, {size.x, 24}, caption,
              {.fontSize = 17.f, .color = captionColor, .bold = true});
    // The art is handed over apart from the plate because Finish makes it the pressPicture of a
    // DashboardButton, while the plate becomes the targetGraphic of a Selectable.
    return {o, plate, art};
}

// The conversion needs the full UiImage type, which is included here but only declared in the
// header.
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
    // Nine ticks make eight steps of 30 degrees: tick 0 stands at 120, tick 4 at 0, straight up,
    // and tick 8 at -120.
    for (int i = 0; i <= 8; ++i) {
        UiImage* tick = Decor(f, "Tick", {0.5f, 0.5f}, {0, 0}, {3, tickLength}, engine::UiSprites::White(),
                              i >= 7 ? RED_ZONE : TEXT_DIM);
        // A negative pivot lies below the tick, on the dial's centre, so rotating the tick carries
        // it round the rim. With size 200 the tick is 18 long and the pivot is -74 / 18, about
        // -4.1; the tick then runs from radius 74 to 92, inside the rim at 100.
        tick->GetRect()->pivot = {0.5f, -(size * 0.5f - size * 0.13f) / tickLength};
        tick->GetRect()->SetLocalRotation(120.f - 30.f * static_cast<float>(i));
    }
    UiImage* needle =
        Decor(f, "Needle", {0.5f, 0.5f}, {0, 0}, {5, size * 0.42f}, engine::UiSprites::White(), ACCENT);
    // The needle turns about a point 8% up its length, leaving a short tail. At size 200 it is 84
    // long: the tip reaches radius 77, just into the ticks, and the tail of 6.7 is hidden by the
    // hub, drawn over it with a radius of 7.
    needle->GetRect()->pivot = {0.5f, 0.08f};
    Decor(f, "Hub", {0.5f, 0.5f}, {0, 0}, {14, 14}, engine::UiSprites::Circle(), HUB);
    Label(f, "Unit", {0.5f, 0.f}, {0, size * 0.2f}, {size, 20}, unit, {.fontSize = 14.f, .color = TEXT_DIM});
    // Dial adds its component to this object and not to the face, so the needle can turn while the
    // ticks and the unit stay still.
    return needle->Owner();
}

} // namespace content
