#pragma once
// Helpers for scene builders: each makes a UI object with the usual
// children (a button's background and label, a slider's track, fill and
// handle, a scroll list's clipped viewport and stacked content), anchored
// at `anchor` of its parent with its pivot there too, placed at `position`
// (canvas units from the anchor) with `size`. Everything returned can be
// restyled freely afterwards.

#include "engine/core/Math.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine {

class AnchoredRect;
class Button;
class Canvas;
class Scrollbar;
class ScrollList;
class SceneObject;
class Slider;
class TextInput;
class TextLabel;
class Toggle;
class UiImage;

class UiBuilder {
public:
    static Canvas* AddCanvas(const std::string& name, int sortOrder = 0, SceneObject* parent = nullptr);
    // A bare UI object.
    static AnchoredRect* AddRect(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                 const Vector2& position, const Vector2& size);
    // Fills the parent (less an inset on every side).
    static AnchoredRect* AddStretched(SceneObject* parent, const std::string& name, float inset = 0.f);
    static UiImage* AddImage(SceneObject* parent, const std::string& name, const Vector2& anchor,
                             const Vector2& position, const Vector2& size, const Sprite& sprite = {},
                             const Color& color = Color::White());
    static TextLabel* AddLabel(SceneObject* parent, const std::string& name, const Vector2& anchor,
                               const Vector2& position, const Vector2& size, const std::string& text,
                               float fontSize = 28.f, const Color& color = Color::White(),
                               eTextAnchor alignment = eTextAnchor::MiddleCenter);
    // A nine-slice background (Rounded when no sprite), tinted `color`, with
    // a label child "Label" when `text` is not empty.
    static Button* AddButton(SceneObject* parent, const std::string& name, const Vector2& anchor,
                             const Vector2& position, const Vector2& size, const std::string& text = {},
                             const Color& color = Color::White(), const Sprite& background = {});
    // A box with a check mark child "Checkmark" and a label to its right.
    static Toggle* AddToggle(SceneObject* parent, const std::string& name, const Vector2& anchor,
                             const Vector2& position, const Vector2& size, const std::string& text,
                             bool on = false);
    static Slider* AddSlider(SceneObject* parent, const std::string& name, const Vector2& anchor,
                             const Vector2& position, const Vector2& size, float min = 0.f, float max = 1.f,
                             float value = 0.f);
    static Scrollbar* AddScrollbar(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                   const Vector2& position, const Vector2& size, bool vertical,
                                   float handleSize = 0.2f);
    // Viewport "Viewport" (clipped) with content "Content" (a ListLayout along `axis`).
    static ScrollList* AddScrollList(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                     const Vector2& position, const Vector2& size,
                                     ListLayout::eAxis axis = ListLayout::eAxis::Vertical);
    static TextInput* AddTextInput(SceneObject* parent, const std::string& name, const Vector2& anchor,
                                   const Vector2& position, const Vector2& size,
                                   const std::string& placeholder);
};

} // namespace engine
