/*
 * Turns a label's text into quads in a UiMesh. Build measures how many pixels a local unit covers,
 * asks LayoutFor for glyphs placed at that scale, and draws them twice when there is a shadow.
 * LayoutFor keeps its last result and lays out again only when an input differs, so an unchanged
 * label costs a comparison. PreferredSize and UsedFontSize report on that last layout, so they
 * follow a change only after a Build has laid it out.
 */
#include "engine/ui/TextLabel.h"

#include "engine/core/Transform.h"
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine {

const TextLayout& TextLabel::LayoutFor(float sx, float sy) {
    const AnchoredRect* rect = GetRect();
    const Vector2 box = rect ? rect->Size() : Vector2(0, 0);
    std::shared_ptr<Font> regular = font ? font : (bold ? Font::DefaultBold() : Font::Default());
    std::shared_ptr<Font> heavy = boldFont ? boldFont : Font::DefaultBold();
    const int flags =
        static_cast<int>(alignment) | (wrap ? 16 : 0) | (richText ? 32 : 0) | (autoSize ? 64 : 0);
    // A new setting that affects the layout must join this test and the copies below, or changing
    // it would keep the old layout. layoutFlags_ starts at -1, which no flags equal, so the first
    // call builds.
    if (text == layoutText_ && sx == layoutScaleX_ && sy == layoutScaleY_ && fontSize == layoutFontSize_ &&
        minFontSize == layoutMinSize_ && lineSpacing == layoutSpacing_ && box == layoutBox_ &&
        flags == layoutFlags_ && regular.get() == layoutFont_ && heavy.get() == layoutBold_ &&
        color == layoutColor_)
        return layout_;
    layoutText_ = text;
    layoutScaleX_ = sx;
    layoutScaleY_ = sy;
    layoutFontSize_ = fontSize;
    layoutMinSize_ = minFontSize;
    layoutSpacing_ = lineSpacing;
    layoutBox_ = box;
    layoutFlags_ = flags;
    layoutFont_ = regular.get();
    layoutBold_ = heavy.get();
    layoutColor_ = color;

    // Glyph colours carry the markup; the label's own colour and tint are applied when drawing.
    const auto chars = RichText::Parse(text, Color::White(), richText);
    TextSettings s;
    s.font = regular;
    s.boldFont = heavy;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    s.box = Vector2(box.x * sx, box.y * sy);
    s.pixelsPerSizeUnit = sy;
    float size = fontSize;
    if (autoSize) {
        // Sizes are tried by measuring only, so the glyph pages hold just the size drawn.
        s.measureOnly = true;
        for (;;) {
            s.pixelSize = std::max(1.f, std::round(size * sy));
            const TextLayout trial = TextLayout::Build(chars, s);
            if (size <= minFontSize) break;
            if (trial.textSize.x <= s.box.x + 0.5f && trial.textSize.y <= s.box.y + 0.5f) break;
            // Steps down by 5% but at least one unit, from 32 to 30.4 to 28.88 and so on, and
            // never below minFontSize, which is taken even when the text still does not fit.
            size = std::max(minFontSize, size - std::max(1.f, size * 0.05f));
        }
        s.measureOnly = false;
    }
    s.pixelSize = std::max(1.f, std::round(size * sy));
    layout_ = TextLayout::Build(chars, s);
    usedFontSize_ = size;
    return layout_;
}

Vector2 TextLabel::PreferredSize() const {
    const float s = lastScale_ > 0 ? lastScale_ : 1.f;
    // Pixels back to canvas units: 300 pixels at a scale of 1.5 are 200.
    return layout_.textSize / s;
}

void TextLabel::Build(UiMesh& mesh, const UiDrawContext& context) {
    const AnchoredRect* rect = GetRect();
    if (!rect || text.empty()) return;
    const Matrix4& m = rect->GetTransform().LocalToWorld();
    const float sx = glm::length(Vector2(m[0][0], m[0][1]));
    const float sy = glm::length(Vector2(m[1][0], m[1][1]));
    // A collapsed label would show nothing, and its scale is divided by below.
    if (sx < 1e-4f || sy < 1e-4f) return;
    lastScale_ = sy;
    const TextLayout& layout = LayoutFor(sx, sy);
    const Color base = DrawColor(context);
    // Tested after the layout, so a fully faded label still keeps its sizes current.
    if (base.a <= 0.f) return;

    const Rect r = rect->LocalRect();
    // An upright, unflipped label places glyphs on whole screen pixels.
    const bool upright =
        std::fabs(m[1][0]) < 1e-5f && std::fabs(m[0][1]) < 1e-5f && m[0][0] > 0 && m[1][1] > 0;
    const Vector2 origin = rect->LocalToScreen(r.min);
    const Vector2 snapped(std::round(origin.x), std::round(origin.y));

    auto emit = [&](const Vector2& offsetPx, const Color* override) {
        for (const PlacedGlyph& g : layout.glyphs) {
            const Font::Glyph& glyph = *g.glyph;
            const Color c = override ? *override
                                     : Color(base.r * g.color.r, base.g * g.color.g, base.b * g.color.b,
                                             base.a * g.color.a);
            if (c.a <= 0.f) continue;
            mesh.Use(glyph.sheet, context.clip);
            const float sw = static_cast<float>(glyph.sheet->Width());
            const float sh = static_cast<float>(glyph.sheet->Height());
            const float u0 = static_cast<float>(glyph.x) / sw,
                        u1 = static_cast<float>(glyph.x + glyph.width) / sw;
            const float v0 = static_cast<float>(glyph.y) / sh,
                        v1 = static_cast<float>(glyph.y + glyph.height) / sh;
            // Bottom-left, top-left, top-right, bottom-right, in step with p; v1 is the lower edge
            // because sheets store the top row first.
            const Vector2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
            const Vector2 mn = g.min + offsetPx;
            const Vector2 mx = mn + g.size;
            Vector2 p[4];
            if (upright) {
                p[0] = snapped + mn;
                p[1] = snapped + Vector2(mn.x, mx.y);
                p[2] = snapped + mx;
                p[3] = snapped + Vector2(mx.x, mn.y);
            } else {
                // Glyph offsets are in pixels but the transform expects local units: at a scale of
                // 2, 10 pixels become 5.
                const Vector2 k(1.f / sx, 1.f / sy);
                p[0] = rect->LocalToScreen(r.min + mn * k);
                p[1] = rect->LocalToScreen(r.min + Vector2(mn.x, mx.y) * k);
                p[2] = rect->LocalToScreen(r.min + mx * k);
                p[3] = rect->LocalToScreen(r.min + Vector2(mx.x, mn.y) * k);
            }
            mesh.AddQuad(p, uv, c);
        }
    };
    if (shadowColor.a > 0.f) {
        // The shadow goes first so the glyphs cover it, ignores markup colours, and fades with the
        // label's alpha.
        const Color sc(shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * base.a);
        emit(Vector2(std::round(shadowOffset.x * sx), std::round(shadowOffset.y * sy)), &sc);
    }
    emit(Vector2(0, 0), nullptr);
}

} // namespace engine
