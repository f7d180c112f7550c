#pragma once
// Lays styled text out in a box: lines broken at spaces (or inside a word
// too long for a line), then aligned. Everything is in pixels of the
// screen, y up, relative to the box's bottom-left corner, so the glyphs
// land on whole pixels and stay sharp.

#include "engine/core/Math.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

#include <memory>
#include <vector>

namespace engine {

struct TextSettings {
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> boldFont; // null: the regular font
    float pixelSize = 32;           // of unsized characters
    float pixelsPerSizeUnit = 1;    // for <size=N>, which is in the label's units
    eTextAnchor alignment = eTextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    Vector2 box{0, 0}; // pixels
    // Sizes only, no glyphs placed (nor rasterised): for trying sizes.
    bool measureOnly = false;
};

struct PlacedGlyph {
    const Font::Glyph* glyph = nullptr;
    Vector2 min{0, 0}; // bottom-left of the bitmap, pixels
    Vector2 size{0, 0};
    Color color;
};

class TextLayout {
public:
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    Vector2 textSize{0, 0}; // of all lines together

    static TextLayout Build(const std::vector<StyledChar>& text, const TextSettings& settings);
};

} // namespace engine
