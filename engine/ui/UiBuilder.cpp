/*
 * Builds ready-made widgets as small trees of scene objects: it creates the objects, adds the
 * components, and hands a widget the parts it drives. AddRect and AddStretched lay the ground for
 * the rest, one for a given size at an anchor, the other for filling the parent. The composite
 * widgets share an order: the rect first, then graphics and the control, then the links between
 * them, and a starting value, where there is one, last, so that it reaches parts already
 * connected. Callers get a raw pointer to the main component and can change its settings
 * afterwards.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"

namespace engine {
namespace {

// The type is chosen from the sprite finally used, so the rounded fallback is sliced when it has a
// border and its corners do not stretch.
UiImage* Background(SceneObject* o, const Sprite& sprite, const Color& color) {
    UiImage* image = o->AddComponent<UiImage>();
    image->sprite = sprite.Valid() ? sprite : UiSprites::Rounded();
    image->type = image->sprite.HasBorder() ? UiImage::eType::Sliced : UiImage::eType::Simple;
    image->color = color;
    return image;
}

} // namespace

Canvas* UiBuilder::AddCanvas(const std::string& name, int sortOrder, SceneObject* parent) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->AddComponent<AnchoredRect>();
    Canvas* canvas = o->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

AnchoredRect* UiBuilder::AddRect(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                 const Vector2& position, const Vector2& size) {
    SceneObject* o = SceneObject::Create(name, parent);
    AnchoredRect* rect = o->AddComponent<AnchoredRect>();
    rect->SetAnchor(anchor);
    // The pivot matches the anchor, so position is the gap between the same points of both rects:
    // anchor (1, 1) with position (-10, -10) puts the top-right corner 10 in from the parent's
    // top-right.
    rect->pivot = anchor;
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return rect;
}

// The rect takes its size from the parent, so a caller that wants other margins changes sizeDelta
// afterwards, as AddSlider and AddTextInput do.
AnchoredRect* UiBuilder::AddStretched(SceneObject* parent, const std::string& name, float inset) {
    SceneObject* o = SceneObject::Create(name, parent);
    AnchoredRect* rect = o->AddComponent<AnchoredRect>();
    rect->Stretch(inset);
    return rect;
}

UiImage* UiBuilder::AddImage(SceneObject* parent, const std::string& name, const Vector2& anchor,
                             const Vector2& position, const Vector2& size, const Sprite& sprite,
                             const Color& color) {
    AnchoredRect* rect = AddRect(parent, name, anchor, position, size);
    UiImage* image = rect->Owner().AddComponent<UiImage>();
    image->sprite = sprite;
    image->type = sprite.HasBorder() ? UiImage::eType::Sliced : UiImage::eType::Simple;
    image->color = color;
    return image;
}

TextLabel* UiBuilder::AddLabel(SceneObject* parent, const std::string& name, const Vector2& anchor,
                               const Vector2& position, const Vector2& size, const std::string& text,
                               float fontSize, const Color& color, eTextAnchor alignment) {
    AnchoredRect* rect = AddRect(parent, name, anchor, position, size);
    TextLabel* label = rect->Owner().AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    return label;
}

Button* UiBuilder::AddButton(SceneObject* parent, const std::string& name, const Vector2& anchor,
                             const Vector2& position, const Vector2& size, const std::string& text,
                             const Color& color, const Sprite& background) {
    AnchoredRect* rect = AddRect(parent, name, anchor, position, size);
    SceneObject* o = &rect->Owner();
    UiImage* image = Background(o, background, color);
    Button* button = o->AddComponent<Button>();
    button->targetGraphic = image;
    if (!text.empty()) {
        AnchoredRect* labelRect = AddStretched(o, "Label", 6.f);
        TextLabel* label = labelRect->Owner().AddComponent<TextLabel>();
        label->text = text;
        // A button 60 high starts at 25.2; from about 72 high the cap of 30 holds. autoSize then
        // shrinks a long caption, down to 12.
        label->fontSize = std::min(30.f, size.y * 0.42f);
        label->bold = true;
        label->autoSize = true;
        label->minFontSize = 12.f;
    }
    return button;
}

Toggle* UiBuilder::AddToggle(SceneObject* parent, const std::string& name, const Vector2& anchor,
                             const Vector2& position, const Vector2& size, const std::string& text, bool on) {
    AnchoredRect* rect = AddRect(parent, name, anchor, position, size);
    SceneObject* o = &rect->Owner();
    // The whole row takes the tap; an invisible image makes it a target.
    UiImage* hit = o->AddComponent<UiImage>();
    hit->color = Color::Clear();
    Toggle* toggle = o->AddComponent<Toggle>();
    // A square as high as the row: in a row of 300 by 40 the box takes 40, and the label starts at
    // 52 and is 248 wide.
    const float box = size.y;
    UiImage* background =
        AddImage(o, "Background", {0, 0.5f}, {0, 0}, {box, box}, UiSprites::Rounded(), Color(1, 1, 1, 0.9f));
    background->type = UiImage::eType::Sliced;
    // The border shrinks with the box, to half at 40 high, so the corners keep their proportions.
    background->borderScale = box / 80.f;
    // A child of the box, centred in it; only the check is the toggle's graphic, so switching off
    // hides it and leaves the box.
    UiImage* check =
        AddImage(&background->Owner(), "Checkmark", {0.5f, 0.5f}, {0, 0}, {box * 0.62f, box * 0.62f},
                 UiSprites::Rounded(), Color::FromBytes(46, 170, 90));
    check->type = UiImage::eType::Sliced;
    check->borderScale = box / 140.f;
    toggle->targetGraphic = background;
    toggle->graphic = check;
    toggle->pressedScale = 1.f;
    if (!text.empty()) {
        TextLabel* label = AddLabel(o, "Label", {0, 0.5f}, {box + 12.f, 0}, {size.x - box - 12.f, size.y},
                                    text, size.y * 0.6f, Color::White(), eTextAnchor::MiddleLeft);
        label->wrap = false;
        label->autoSize = true;
        label->minFontSize = 10.f;
    }
    // Comes after toggle->graphic is set, since it shows or hides the check at once; no listener
    // is told.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

Slider* UiBuilder::AddSlider(SceneObject* parent, const std::string& name, const Vector2& anchor,
                             const Vector2& position, const Vector2& size, float min, float max,
                             float value) {
    AnchoredRect* rect = AddRect(parent, name, anchor, position, size);
    SceneObject* o = &rect->Owner();
    UiImage* hit = o->AddComponent<UiImage>();
    hit->color = Color::Clear();
    Slider* slider = o->AddComponent<Slider>();
    const float track = std::max(6.f, size.y * 0.3f);
    UiImage* background = AddImage(o, "Background", {0.5f, 0.5f}, {0, 0}, {size.x, track},
                                   UiSprites::Rounded(), Color(0, 0, 0, 0.45f));
    // AddImage gave the track a fixed width; anchoring it to both sides with a width delta of 0
    // makes it follow the slider when that is resized.
    background->GetRect()->anchorMin = Vector2(0, 0.5f);
    background->GetRect()->anchorMax = Vector2(1, 0.5f);
    background->GetRect()->sizeDelta = Vector2(0, track);
    background->borderScale = track / 40.f;
    AnchoredRect* fillArea = AddStretched(&background->Owner(), "Fill Area");
    UiImage* fill = AddImage(&fillArea->Owner(), "Fill", {0, 0}, {0, 0}, {0, 0}, UiSprites::Rounded(),
                             Color::FromBytes(255, 176, 32));
    fill->borderScale = track / 40.f;
    fill->GetRect()->pivot = Vector2(0, 0.5f);
    AnchoredRect* handleArea = AddStretched(o, "Handle Slide Area");
    // One handle width narrower than the slider: at 200 by 40 the handle's centre has 160 to
    // travel, which leaves room for half a handle at either end.
    handleArea->sizeDelta = Vector2(-size.y, 0);
    UiImage* handle =
        AddImage(&handleArea->Owner(), "Handle", {0, 0.5f}, {0, 0}, {size.y, size.y}, UiSprites::Circle());
    handle->GetRect()->pivot = Vector2(0.5f, 0.5f);
    handle->GetRect()->sizeDelta = Vector2(size.y, 0);
    slider->fillRect = fill->GetRect();
    slider->handleRect = handle->GetRect();
    slider->targetGraphic = handle;
    slider->pressedScale = 1.f;
    slider->minValue = min;
    slider->maxValue = max;
    // Last, when range and parts are set, so the value is not judged against the default limits.
    slider->SetValueWithoutNotify(value);
    return slider;
}

Scrollbar* UiBuilder::AddScrollbar(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                   const Vector2& position, const Vector2& size, bool vertical,
                                   float handleSize) {
    UiImage* track =
        AddImage(parent, name, anchor, position, size, UiSprites::Rounded(), Color(0, 0, 0, 0.4f));
    // Scaled by the thinner side, so it works for both directions: 20 by 300 gives 0.5.
    track->borderScale = std::min(size.x, size.y) / 40.f;
    SceneObject* o = &track->Owner();
    Scrollbar* bar = o->AddComponent<Scrollbar>();
    AnchoredRect* area = AddStretched(o, "Sliding Area", 2.f);
    UiImage* handle = AddImage(&area->Owner(), "Handle", {0, 0}, {0, 0}, {0, 0}, UiSprites::Rounded(),
                               Color(1, 1, 1, 0.95f));
    handle->borderScale = std::min(size.x, size.y) / 40.f;
    handle->GetRect()->sizeDelta = Vector2(0, 0);
    bar->handleRect = handle->GetRect();
    bar->targetGraphic = handle;
    bar->pressedScale = 1.f;
    bar->direction = vertical ? Scrollbar::eDirection::BottomToTop : Scrollbar::eDirection::LeftToRight;
    bar->size = handleSize;
    bar->SetValueWithoutNotify(0.f);
    return bar;
}

ScrollList* UiBuilder::AddScrollList(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                     const Vector2& position, const Vector2& size, ListLayout::eAxis axis) {
    AnchoredRect* rect = AddRect(parent, name, anchor, position, size);
    SceneObject* o = &rect->Owner();
    // Transparent but hit: a drag anywhere on the list scrolls it.
    UiImage* hit = o->AddComponent<UiImage>();
    hit->color = Color::Clear();
    ScrollList* list = o->AddComponent<ScrollList>();
    AnchoredRect* viewport = AddStretched(o, "Viewport");
    // Clips the content, which is its child, to the visible area; the clip is on the viewport
    // rather than on the list, so objects added beside the viewport are not its children.
    viewport->Owner().AddComponent<RectClip>();
    AnchoredRect* content = AddRect(&viewport->Owner(), "Content", {0, 1}, {0, 0}, {0, 0});
    ListLayout* layout = content->Owner().AddComponent<ListLayout>();
    layout->axis = axis;
    // The content spans the viewport across the scroll axis and has no length of its own along it
    // yet: a vertical list is pinned to the top edge at full width, a horizontal one to the left
    // edge at full height.
    if (axis == ListLayout::eAxis::Vertical) {
        content->anchorMin = Vector2(0, 1);
        content->anchorMax = Vector2(1, 1);
        content->sizeDelta = Vector2(0, 0);
        list->horizontal = false;
        list->vertical = true;
    } else {
        content->anchorMin = Vector2(0, 0);
        content->anchorMax = Vector2(0, 1);
        content->sizeDelta = Vector2(0, 0);
        list->horizontal = true;
        list->vertical = false;
    }
    // Top-left for both axes, so content that gets longer grows down or to the right while its
    // start stays put.
    content->pivot = Vector2(0, 1);
    content->SetAnchoredPosition(Vector2(0, 0));
    list->viewport = viewport;
    list->content = content;
    return list;
}

TextInput* UiBuilder::AddTextInput(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                   const Vector2& position, const Vector2& size,
                                   const std::string& placeholder) {
    AnchoredRect* rect = AddRect(parent, name, anchor, position, size);
    SceneObject* o = &rect->Owner();
    UiImage* background = Background(o, {}, Color(1, 1, 1, 0.95f));
    background->borderScale = size.y / 80.f;
    TextInput* input = o->AddComponent<TextInput>();
    input->targetGraphic = background;
    input->pressedScale = 1.f;
    input->colors.pressed = Color::White();
    AnchoredRect* textArea = AddStretched(o, "Text", 0.f);
    // Takes 32 off the width and 8 off the height: a field of 300 by 60 leaves 268 by 52 for the
    // text, at font size 30.
    textArea->sizeDelta = Vector2(-32, -8);
    TextLabel* text = textArea->Owner().AddComponent<TextLabel>();
    text->fontSize = size.y * 0.5f;
    text->color = Color::FromBytes(30, 36, 48);
    text->alignment = eTextAnchor::MiddleLeft;
    text->wrap = false;
    AnchoredRect* holderArea = AddStretched(o, "Placeholder", 0.f);
    // The same box, font size and alignment as the text, so the hint stands where the first typed
    // character will appear.
    holderArea->sizeDelta = Vector2(-32, -8);
    TextLabel* holder = holderArea->Owner().AddComponent<TextLabel>();
    holder->text = placeholder;
    holder->fontSize = size.y * 0.5f;
    holder->color = Color::FromBytes(30, 36, 48, 120);
    holder->alignment = eTextAnchor::MiddleLeft;
    holder->wrap = false;
    input->textLabel = text;
    input->placeholder = holder;
    // The text is empty already, but Set still calls Show, which switches the placeholder on and
    // the label's markup off; both links must be made before this.
    input->SetTextWithoutNotify("");
    return input;
}

} // namespace engine
