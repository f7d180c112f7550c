/*
 * Places styled characters in a box in four passes: measure each character, break the text into
 * lines, work out each line's height, then position the glyphs from the top line down. The passes
 * share the character index, so measured and text stay parallel and a Line is just a range of
 * indices. With measureOnly the same passes run without glyphs, so a trial size goes through the
 * same line breaking.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One character's font metrics in pixels; glyph stays null for a newline, and for everything when
// only measuring.
struct Measured {
    const Font::Glyph* glyph = nullptr;
    float advance = 0;
    float ascender = 0;
    float descender = 0;
    float lineHeight = 0;
};

struct Line {
    std::size_t begin = 0, end = 0; // characters [begin, end)
    float width = 0;
    float ascender = 0, descender = 0, height = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

} // namespace

TextLayout TextLayout::Build(const std::vector<StyledChar>& text, const TextSettings& s) {
    TextLayout out;
    if (!s.font) return out;

    std::vector<Measured> measured(text.size());
    const Font::Metrics baseMetrics = s.font->GetMetrics(static_cast<int>(std::lround(s.pixelSize)));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const StyledChar& c = text[i];
        Font& font = c.bold && s.boldFont ? *s.boldFont : *s.font;
        const int px = static_cast<int>(std::lround(c.size > 0 ? c.size * s.pixelsPerSizeUnit : s.pixelSize));
        Measured& m = measured[i];
        const Font::Metrics metrics = font.GetMetrics(px);
        m.ascender = metrics.ascender;
        m.descender = metrics.descender;
        m.lineHeight = metrics.lineHeight;
        if (c.code == U'\n') continue;
        const char32_t code = c.code == U'\t' ? U' ' : c.code;
        // Pens move by whole pixels, so every glyph lands on the pixel grid.
        if (s.measureOnly) {
            m.advance = std::round(font.Advance(code, px));
        } else {
            m.glyph = font.GetGlyph(code, px);
            m.advance = m.glyph ? std::round(m.glyph->advance) : 0.f;
        }
        if (c.code == U'\t') m.advance *= 4;
    }

    // Break into lines.
    std::vector<Line> lines;
    const float maxWidth = s.wrap ? std::max(1.f, s.box.x) : 1e30f;
    Line line;
    float x = 0;
    std::size_t lastSpace = SIZE_MAX;
    // Closes the line at end and starts another at next; a character between them, a newline or
    // the space broken at, belongs to no line. It resets x, so a caller that carries part of a
    // word over must add its width again.
    auto finish = [&](std::size_t end, std::size_t next) {
        line.end = end;
        float w = 0;
        std::size_t last = line.begin;
        for (std::size_t k = line.begin; k < end; ++k) {
            w += measured[k].advance;
            if (!IsSpace(text[k].code)) last = k + 1;
        }
        // Trailing spaces take no room when aligning.
        for (std::size_t k = last; k < end; ++k)
            w -= measured[k].advance;
        line.width = std::max(0.f, w);
        lines.push_back(line);
        line = Line{};
        line.begin = next;
        x = 0;
        lastSpace = SIZE_MAX;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i].code == U'\n') {
            finish(i, i + 1);
            continue;
        }
        const float advance = measured[i].advance;
        // Spaces never cause a break themselves; they may run past the edge, and finish leaves
        // them out of the width.
        if (IsSpace(text[i].code)) {
            lastSpace = i;
            x += advance;
            continue;
        }
        // With a width of 50 and 10 a character, "abc defg" overflows at e: the line ends at the
        // space and d is carried over, giving lines of 30 and 40. Asking for i > line.begin keeps
        // at least one character on a line however narrow the box.
        if (x + advance > maxWidth && i > line.begin) {
            if (lastSpace != SIZE_MAX && lastSpace >= line.begin) {
                const std::size_t next = lastSpace + 1;
                finish(lastSpace, next);
                for (std::size_t k = next; k < i; ++k)
                    x += measured[k].advance;
            } else {
                finish(i, i);
            }
        }
        x += advance;
    }
    // Also closes the empty line after a final newline, and gives empty text one line.
    finish(text.size(), text.size());

    // Vertical metrics per line, from the characters it holds.
    float total = 0;
    for (Line& l : lines) {
        l.ascender = 0;
        l.descender = 0;
        l.height = 0;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            l.ascender = std::max(l.ascender, measured[k].ascender);
            l.descender = std::max(l.descender, measured[k].descender);
            l.height = std::max(l.height, measured[k].lineHeight);
        }
        if (l.height == 0) { // an empty line keeps the label's own height
            l.ascender = baseMetrics.ascender;
            l.descender = baseMetrics.descender;
            l.height = baseMetrics.lineHeight;
        }
        l.height *= s.lineSpacing;
        total += l.height;
    }
    // The last line needs only its glyphs' depth, not the gap to a next line.
    if (!lines.empty()) total -= lines.back().height - (lines.back().ascender + lines.back().descender);

    const int column = static_cast<int>(s.alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;    // 0 upper, 1 middle, 2 lower
    // Measured from the box's bottom, y up: a box of 100 with 60 of text centred puts the top at
    // 80, leaving 20 above and below.
    float top;
    if (row == 0)
        top = s.box.y;
    else if (row == 1)
        top = std::round((s.box.y + total) * 0.5f);
    else
        top = total;

    float widest = 0;
    float pen = top;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        // Only the baseline is rounded; pen keeps its fraction, so rounding errors do not add up
        // over many lines.
        const float baseline = std::round(pen - l.ascender);
        float startX = 0;
        if (column == 1)
            startX = std::round((s.box.x - l.width) * 0.5f);
        else if (column == 2)
            startX = std::round(s.box.x - l.width);
        float penX = startX;
        for (std::size_t k = l.begin; k < l.end; ++k) {
            const Measured& m = measured[k];
            if (m.glyph && m.glyph->sheet && m.glyph->width > 0) {
                PlacedGlyph g;
                g.glyph = m.glyph;
                // bearingY is the bitmap's top above the baseline, so a bitmap 25 high with a
                // bearing of 20 reaches 5 below it.
                g.min = Vector2(penX + m.glyph->bearingX,
                                baseline + m.glyph->bearingY - static_cast<float>(m.glyph->height));
                g.size = Vector2(static_cast<float>(m.glyph->width), static_cast<float>(m.glyph->height));
                g.color = text[k].color;
                out.glyphs.push_back(g);
            }
            penX += m.advance;
        }
        out.lineWidths.push_back(l.width);
        widest = std::max(widest, l.width);
        pen -= l.height;
    }
    out.textSize = Vector2(widest, total);
    return out;
}

} // namespace engine
