#pragma once
// Text on screen, in a TrueType font, laid out in the object's rectangle.
// With `richText` the markup of RichText applies ("UANG ANDA KURANG
// <color=red>700</color>" shows the number in red). The font is rasterised
// at the size the text has on screen, so it stays sharp on every phone.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

class TextLabel : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;     // null: the default font
    std::shared_ptr<Font> boldFont; // for <b>; null: the default bold font
    bool bold = false;              // the whole label in the bold font
    float fontSize = 32.f;          // canvas units
    eTextAnchor alignment = eTextAnchor::MiddleCenter;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.f;
    // Shrinks the text (down to minFontSize) until it fits the rectangle.
    bool autoSize = false;
    float minFontSize = 10.f;
    // A drop shadow behind the glyphs (canvas units), drawn when its colour shows.
    Vector2 shadowOffset{2, -2};
    Color shadowColor = Color::Clear();

    TextLabel() { raycastTarget = false; }

    // The size the text takes at the canvas scale last drawn, canvas units.
    Vector2 PreferredSize() const;
    // The font size actually used after autoSize, canvas units.
    float UsedFontSize() const { return usedFontSize_ > 0 ? usedFontSize_ : fontSize; }

    void Build(UiMesh& mesh, const UiDrawContext& context) override;

private:
    const TextLayout& LayoutFor(float pixelScaleX, float pixelScaleY);

    // The last layout and what it was made from.
    TextLayout layout_;
    std::string layoutText_;
    float layoutScaleX_ = 0, layoutScaleY_ = 0;
    float layoutFontSize_ = 0, layoutMinSize_ = 0, layoutSpacing_ = 0;
    Vector2 layoutBox_{-1, -1};
    Color layoutColor_;
    int layoutFlags_ = -1;
    const Font* layoutFont_ = nullptr;
    const Font* layoutBold_ = nullptr;
    float usedFontSize_ = 0;
    float lastScale_ = 1;
};

} // namespace engine
