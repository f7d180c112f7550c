/*
 * Paints the bus's livery, rim atlas and lamp glass pixel by pixel into sprite sheets and hands
 * them out as images, through the asset cache. Livery, RimAtlas and LampGlass each pass a name and
 * a paint function to Cached, which tries the stored picture first and paints on a miss. Inside
 * the painters, straight edges and soft bands go through Blend, curved shapes through
 * VectorPainter and lettering through Text, all onto one premultiplied sheet where later strokes
 * cover earlier ones. ToImage comes last and turns the sheet into straight alpha. Heights and
 * lengths come from a default BusShape, so the pictures follow its measurements.
 */
#include "content/meshes/BusTextures.h"

#include "content/cache/AssetCache.h"
#include "content/cache/AssetReader.h"
#include "content/cache/AssetWriter.h"
#include "content/meshes/BusShape.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/VectorPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>

namespace content {

using engine::Color;
using engine::SpriteSheet;
using engine::Vector2;
using engine::VectorPainter;

namespace {

constexpr int LIVERY_W = 2048, LIVERY_H = 1024;

// A livery's colours: the paint, three stripes sweeping along the side,
// the lettering; and the line written after the operator's name.
struct Scheme {
    Color base, stripeA, stripeB, stripeC, text;
    const char* subtitle;
};

constexpr const char* TITLE = "LINTAS";

// Indexed by the wrapped livery number, so the order of the rows is the numbering. If LIVERY_COUNT
// grew without a new row here, the extra scheme would be filled with zeros and its null subtitle
// could not be turned into the std::string that Text takes.
const Scheme SCHEMES[BusTextures::LIVERY_COUNT] = {
    {{0.97f, 0.97f, 0.96f},
     {0.82f, 0.08f, 0.1f},
     {0.98f, 0.45f, 0.05f},
     {1.f, 0.78f, 0.1f},
     {0.62f, 0.04f, 0.06f},
     "NUSANTARA"},
    {{0.95f, 0.96f, 0.97f},
     {0.05f, 0.35f, 0.72f},
     {0.0f, 0.62f, 0.78f},
     {0.55f, 0.82f, 0.95f},
     {0.04f, 0.2f, 0.45f},
     "SAMUDRA BIRU"},
    {{0.97f, 0.96f, 0.9f},
     {0.1f, 0.5f, 0.2f},
     {0.55f, 0.75f, 0.1f},
     {0.98f, 0.82f, 0.1f},
     {0.06f, 0.32f, 0.12f},
     "HIJAU RAYA"},
    {{0.1f, 0.1f, 0.11f},
     {0.85f, 0.65f, 0.2f},
     {0.62f, 0.45f, 0.12f},
     {0.95f, 0.85f, 0.5f},
     {0.92f, 0.75f, 0.3f},
     "GOLD EXECUTIVE"},
    {{0.98f, 0.98f, 0.97f},
     {0.45f, 0.12f, 0.6f},
     {0.92f, 0.25f, 0.55f},
     {1.f, 0.8f, 0.15f},
     {0.35f, 0.08f, 0.45f},
     "PELANGI"},
    {{0.78f, 0.06f, 0.08f},
     {0.97f, 0.97f, 0.97f},
     {0.8f, 0.8f, 0.82f},
     {0.95f, 0.75f, 0.25f},
     {1.f, 1.f, 1.f},
     "MERAH PUTIH"},
    {{0.1f, 0.6f, 0.6f},
     {0.02f, 0.28f, 0.34f},
     {0.95f, 0.97f, 0.96f},
     {0.72f, 0.9f, 0.3f},
     {1.f, 1.f, 1.f},
     "TOSKA"},
    {{0.96f, 0.52f, 0.1f},
     {0.6f, 0.06f, 0.1f},
     {0.35f, 0.1f, 0.4f},
     {1.f, 0.86f, 0.3f},
     {1.f, 1.f, 1.f},
     "SENJA"},
};

// The second addition and remainder bring negative numbers into range, as % keeps the sign in C++:
// -1 % 8 is -1, plus 8 is 7, so -1 gives the last scheme and 9 gives scheme 1.
const Scheme& SchemeOf(int number) {
    return SCHEMES[((number % BusTextures::LIVERY_COUNT) + BusTextures::LIVERY_COUNT) %
                   BusTextures::LIVERY_COUNT];
}

// Writes text with a slant (italic) and a horizontal stretch, its
// baseline's left end at (x, y) in the sheet's design space (y up).
void Text(SpriteSheet& sheet, const std::string& text, float x, float y, int pixelSize, float stretch,
          float slant, const Color& color) {
    auto font = engine::Font::DefaultBold();
    if (!font) return; // logged by the font; the livery is still painted
    float pen = x;
    for (char ch : text) {
        // Each byte is looked up as one character, so only single-byte text comes out right. The
        // step through unsigned char keeps a byte above 127 from turning negative and then into a
        // huge code point. A character without a glyph is skipped and takes no width, here and in
        // TextWidth alike.
        const engine::Font::Glyph* g =
            font->GetGlyph(static_cast<char32_t>(static_cast<unsigned char>(ch)), pixelSize);
        if (!g) continue;
        // A glyph may have no picture; it draws nothing, but the pen still moves on by its advance
        // below.
        if (g->sheet) {
            for (int gy = 0; gy < g->height; ++gy)
                for (int gx = 0; gx < g->width; ++gx) {
                    std::uint8_t px[4];
                    g->sheet->Get(g->x + gx, g->y + gy, px);
                    // Only the glyph's alpha is read, as coverage; the colour comes wholly from
                    // the caller.
                    const float coverage = px[3] / 255.f;
                    if (coverage <= 0.f) continue;
                    // Glyph rows run downwards from its top at bearingY above the baseline.
                    const float up = g->bearingY - static_cast<float>(gy);
                    // The slant shifts a pixel right in proportion to its height above the
                    // baseline: with slant 0.28, a pixel 50 up moves 14 to the right, while one on
                    // the baseline stays put.
                    const float dx = (g->bearingX + static_cast<float>(gx)) * stretch + up * slant;
                    const int sx = static_cast<int>(std::lround(pen + dx));
                    // Sheet rows count down from the top and y counts up from the bottom, hence
                    // the flip: y = 0 is the last row, Height() - 1.
                    const int sy = sheet.Height() - 1 - static_cast<int>(std::lround(y + up));
                    // Stretched columns land more than a pixel apart and would leave gaps. At
                    // stretch 1.15 each glyph column is drawn two pixels wide, which closes them;
                    // at 1.0 it is drawn once.
                    for (int rep = 0; rep < static_cast<int>(std::ceil(stretch)); ++rep) {
                        const int tx = sx + rep;
                        if (tx < 0 || sy < 0 || tx >= sheet.Width() || sy >= sheet.Height()) continue;
                        std::uint8_t* d =
                            sheet.Pixels() + (static_cast<std::size_t>(sy) * sheet.Width() + tx) * 4u;
                        const float a = color.a * coverage;
                        // Source over destination with premultiplied colour: the source is scaled
                        // by its alpha here, and what lies beneath is kept by 1 - a. Blend uses
                        // the same formula, so lettering and areas mix alike.
                        const float src[4] = {color.r * a, color.g * a, color.b * a, a};
                        for (int i = 0; i < 4; ++i)
                            d[i] = static_cast<std::uint8_t>(
                                std::lround(std::clamp(src[i] + d[i] / 255.f * (1.f - a), 0.f, 1.f) * 255.f));
                    }
                }
        }
        pen += g->advance * stretch;
    }
}

// Sums the same stretched advances that move the pen in Text, so pass the same size and stretch to
// both or centred text will sit off its middle. The overhang of a slant is not counted, and
// without a font the width is 0.
float TextWidth(const std::string& text, int pixelSize, float stretch) {
    auto font = engine::Font::DefaultBold();
    if (!font) return 0.f;
    float w = 0.f;
    for (char ch : text)
        if (const auto* g = font->GetGlyph(static_cast<char32_t>(static_cast<unsigned char>(ch)), pixelSize))
            w += g->advance * stretch;
    return w;
}

// Straight-edged areas painted directly: the painter's per-pixel shape
// test is wasted on rectangles a million pixels large. Design space as the
// painter's: y up from the sheet's bottom.
void Blend(SpriteSheet& sheet, int x, int y, const Color& c, float coverage) {
    // Pixels off the sheet are dropped here, so FastRect and Band may run past its edges.
    if (coverage <= 0.f || x < 0 || y < 0 || x >= sheet.Width() || y >= sheet.Height()) return;
    std::uint8_t* d =
        sheet.Pixels() + (static_cast<std::size_t>(sheet.Height() - 1 - y) * sheet.Width() + x) * 4u;
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    const float src[4] = {c.r * a, c.g * a, c.b * a, a};
    for (int i = 0; i < 4; ++i)
        d[i] = static_cast<std::uint8_t>(
            std::lround(std::clamp(src[i] + d[i] / 255.f * (1.f - a), 0.f, 1.f) * 255.f));
}

void FastRect(SpriteSheet& sheet, float x0, float y0, float x1, float y1, const Color& c) {
    for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
        // The share of this pixel row that the rectangle covers, which softens edges falling
        // between pixels. The rocker panel's top at 0.56 m is y = 79.64, so row 79 is blended at
        // 0.64 over the paint below it.
        const float cy = std::clamp(std::min(y1, y + 1.f) - std::max(y0, static_cast<float>(y)), 0.f, 1.f);
        for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
            const float cx =
                std::clamp(std::min(x1, x + 1.f) - std::max(x0, static_cast<float>(x)), 0.f, 1.f);
            Blend(sheet, x, y, c, cx * cy);
        }
    }
}

// Writes transparent black instead of blending. Glass needs this first: blending alpha 0.55 over
// opaque paint gives 0.55 + 1 * 0.45 = 1, and nothing of the inside would show through. The upper
// bounds x1 and y1 are exclusive.
void Clear(SpriteSheet& sheet, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            if (x < 0 || y < 0 || x >= sheet.Width() || y >= sheet.Height()) continue;
            std::uint8_t* d =
                sheet.Pixels() + (static_cast<std::size_t>(sheet.Height() - 1 - y) * sheet.Width() + x) * 4u;
            d[0] = d[1] = d[2] = d[3] = 0;
        }
}

// A band between two edges that are functions of x, smooth at both.
template <class Low, class High>
void Band(SpriteSheet& sheet, int x0, int x1, Low low, High high, const Color& c) {
    for (int x = x0; x < x1; ++x) {
        // Both edges are sampled at the pixel column's centre and only the vertical coverage is
        // worked out, which suits edges that run mostly sideways. A column where the band has no
        // height is skipped.
        const float lo = low(static_cast<float>(x) + 0.5f), hi = high(static_cast<float>(x) + 0.5f);
        if (hi <= lo) continue;
        for (int y = static_cast<int>(std::floor(lo)); y < static_cast<int>(std::ceil(hi)); ++y) {
            const float cover =
                std::clamp(std::min(hi, y + 1.f) - std::max(lo, static_cast<float>(y)), 0.f, 1.f);
            Blend(sheet, x, y, c, cover);
        }
    }
}

engine::Image ToImage(const SpriteSheet& sheet) {
    engine::Image image(sheet.Width(), sheet.Height());
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
            std::uint8_t px[4];
            sheet.Get(x, y, px);
            // Undo the premultiplication the painter works in.
            const float a = px[3] / 255.f;
            // Dividing by alpha restores the straight colour: 0.06 at alpha 0.55 is stored as 8
            // with alpha 140, and 8 / 0.549 rounds to 15, which is 0.06 again. Rounding can push
            // the quotient past 255, hence the clamp; a fully transparent pixel has no colour to
            // restore and becomes black.
            auto C = [&](std::uint8_t v) {
                return static_cast<std::uint8_t>(a > 0.f ? std::clamp(std::lround(v / a), 0l, 255l) : 0);
            };
            image.Set(x, y, {C(px[0]), C(px[1]), C(px[2]), px[3]});
        }
    return image;
}

} // namespace

engine::Image BusTextures::PaintLivery(int number) {
    const Scheme& sc = SchemeOf(number);
    // The default high-deck body, for double-deckers too: SideLayers maps their window bands and
    // paint onto this picture's heights. A change to the defaults used here, such as sill or
    // windowTop, changes the pixels and so needs a new BusTextures::VERSION as well.
    const BusShape shape;
    SpriteSheet sheet(LIVERY_W, LIVERY_H);
    VectorPainter p(sheet);
    const float W = LIVERY_W, H = LIVERY_H;
    // Side region: u along the bus from its front (left side), v = height / 2 / 3.6 m.
    const float sideH = H * 0.5f;
    // Metres to pixels on the side region: 3.6 m fill the lower 512 rows, so 1.8 m is y = 256. X
    // does the same for 12 m over 2048 columns, counted from the front.
    auto Y = [&](float metres) { return metres / shape.height * sideH; };
    auto X = [&](float fromFront) { return fromFront / shape.length * W; };

    // ---- side ----
    FastRect(sheet, 0, 0, W, sideH, sc.base);
    FastRect(sheet, 0, 0, W, Y(0.56f), Color(0.22f, 0.22f, 0.24f)); // rocker panel
    // Three sweeping stripes rising from the front bottom towards the rear.
    auto Swoosh = [&](float y0Front, float y1Front, float y0Rear, float y1Rear, float start, const Color& c) {
        // Smoothstep from the front height to the rear height, level at both ends. For stripeA
        // halfway along, at 6 m, t is 0.5 and the lower edge is midway between 0.56 and 1.2, at
        // 0.88 m.
        auto Ease = [&](float px, float from, float to) {
            const float t = std::clamp((px / W * shape.length - start) / (shape.length - start), 0.f, 1.f);
            return Y(from + (to - from) * t * t * (3.f - 2.f * t));
        };
        Band(
            sheet, static_cast<int>(X(start)), LIVERY_W, [&](float px) { return Ease(px, y0Front, y0Rear); },
            [&](float px) { return Ease(px, y1Front, y1Rear); }, c);
    };
    // The order matters because the stripes overlap. They start at different distances from the
    // front, so at 6.5 m stripeA's top has reached 1.44 m while stripeB's bottom is at 1.38 m, and
    // the later stripe covers the difference. All of them end at or below 1.88 m, the default
    // sill, clear of the window band.
    Swoosh(0.56f, 0.9f, 1.2f, 1.86f, 0.f, sc.stripeA);
    Swoosh(0.9f, 1.05f, 1.86f, 1.88f, 1.0f, sc.stripeB);
    Swoosh(1.05f, 1.14f, 1.88f, 1.88f, 2.6f, sc.stripeC);
    // Roof band stripe over the windows.
    FastRect(sheet, 0, Y(3.2f), W, Y(3.32f), sc.stripeA);
    // The operator's name, large and slanted, and the class below it.
    const int titleSize = static_cast<int>(Y(0.58f));
    const float titleX = X(2.2f);
    // The shadow is the same lettering moved 4 pixels right and 4 down. It has to be painted
    // before the title, which then covers all but its edge.
    Text(sheet, TITLE, titleX + 4.f, Y(0.95f) - 4.f, titleSize, 1.15f, 0.28f, Color(0, 0, 0, 0.35f));
    Text(sheet, TITLE, titleX, Y(0.95f), titleSize, 1.15f, 0.28f, sc.text);
    Text(sheet, sc.subtitle, titleX + TextWidth(TITLE, titleSize, 1.15f) + X(0.25f), Y(0.95f),
         static_cast<int>(Y(0.2f)), 1.1f, 0.25f, sc.text);
    // Window band: tinted glass with black pillars; its alpha is how much
    // of the inside shows through.
    const float g0 = Y(shape.sill), g1 = Y(shape.windowTop);
    // Rounded outwards to whole rows, so no opaque paint is left under the glass: the band from
    // 267.4 to 449.4 clears rows 267 to 449.
    Clear(sheet, 0, static_cast<int>(g0), LIVERY_W, static_cast<int>(std::ceil(g1)));
    FastRect(sheet, 0, g0, W, g1, Color(0.06f, 0.08f, 0.1f, 0.55f));
    FastRect(sheet, 0, g1 - 18.f, W, g1, Color(0.02f, 0.02f, 0.03f, 0.95f));
    // Pillars stand every 1.32 m from 1.45 m behind the front, the last at 10.69 m as the next
    // would pass 11.7 m. Each is 14 pixels wide, about 8 cm, and opaque, so the inside is hidden
    // behind it.
    for (float z = 1.45f; z < shape.length - 0.3f; z += 1.32f)
        FastRect(sheet, X(z) - 7.f, g0, X(z) + 7.f, g1, Color(0.02f, 0.02f, 0.02f, 1));

    // ---- front (below the windscreen): x across from the bus's right ----
    const float fx0 = 0.f, fx1 = W * 0.25f, fy0 = H * 0.5f, fy1 = H * 0.75f;
    FastRect(sheet, fx0, fy0, fx1, fy1, sc.base);
    const float fw = fx1 - fx0, fh = fy1 - fy0;
    p.FillPolygon({{fx0, fy0}, {fx0 + fw * 0.5f, fy0 + fh * 0.55f}, {fx1, fy0}}, sc.stripeA);
    p.FillPolygon({{fx0 + fw * 0.2f, fy0}, {fx0 + fw * 0.5f, fy0 + fh * 0.34f}, {fx0 + fw * 0.8f, fy0}},
                  sc.stripeB);
    p.FillRect({fx0, fy0}, {fx1, fy0 + fh * 0.1f}, Color(0.2f, 0.2f, 0.22f));
    p.FillRoundedRect({fx0 + fw * 0.27f, fy0 + fh * 0.2f}, {fx0 + fw * 0.73f, fy0 + fh * 0.48f}, 12.f,
                      Color(0.08f, 0.08f, 0.09f));
    for (int i = 0; i < 5; ++i) {
        const float y = fy0 + fh * (0.24f + 0.045f * static_cast<float>(i));
        p.FillRect({fx0 + fw * 0.29f, y}, {fx0 + fw * 0.71f, y + 5.f}, Color(0.45f, 0.46f, 0.5f));
    }
    Text(sheet, TITLE, fx0 + fw * 0.36f, fy0 + fh * 0.76f, static_cast<int>(fh * 0.14f), 1.f, 0.2f, sc.text);

    // ---- rear ----
    const float rx0 = W * 0.25f, rx1 = W * 0.5f;
    FastRect(sheet, rx0, fy0, rx1, fy1, sc.base);
    // v runs up the rear face from the skirt (0.42 m) to the roof; its
    // window starts at 2.25 m (v 0.6), so the name sits in the band under
    // it, above the stripes and the tail lamps, and is seen whole.
    auto RearV = [&](float metres) {
        return (metres - shape.bottom) / (shape.TopAt(shape.Rear()) - shape.bottom);
    };
    p.FillRect({rx0, fy0}, {rx1, fy0 + fh * 0.12f}, Color(0.2f, 0.2f, 0.22f));
    p.FillRect({rx0, fy0 + fh * RearV(1.3f)}, {rx1, fy0 + fh * RearV(1.5f)}, sc.stripeA);
    p.FillRect({rx0, fy0 + fh * RearV(1.5f)}, {rx1, fy0 + fh * RearV(1.6f)}, sc.stripeB);
    // The letters fill the band from 1.72 to 2.12 m. TopAt gives 3.35 m at the very rear, where
    // the outline is 0.25 m below the full height, so the face is 2.93 m tall and 0.4 / 2.93 * 256
    // gives 34 pixels.
    const int rearSize = static_cast<int>(fh * (RearV(2.12f) - RearV(1.72f)));
    Text(sheet, TITLE, rx0 + (fw - TextWidth(TITLE, rearSize, 1.f)) * 0.5f, fy0 + fh * RearV(1.72f), rearSize,
         1.f, 0.2f, sc.text);

    // ---- roof: plain, with the side stripe's colour at the edges ----
    FastRect(sheet, W * 0.5f, fy0, W, fy1, Color(0.93f, 0.93f, 0.92f));
    FastRect(sheet, W * 0.5f, fy0, W, fy0 + fh * 0.04f, sc.stripeA);
    FastRect(sheet, W * 0.5f, fy1 - fh * 0.04f, W, fy1, sc.stripeA);

    // ---- visor: the destination sign in amber lights ----
    const float vy0 = H * 0.75f, vy1 = H;
    FastRect(sheet, 0, vy0, W * 0.25f, vy1, sc.stripeA);
    p.FillRoundedRect({fw * 0.12f, vy0 + fh * 0.25f}, {fw * 0.88f, vy0 + fh * 0.8f}, 10.f,
                      Color(0.03f, 0.03f, 0.03f));
    const int signSize = static_cast<int>(fh * 0.32f);
    const std::string sign = "JAKARTA";
    Text(sheet, sign, (fw - TextWidth(sign, signSize, 1.1f)) * 0.5f, vy0 + fh * 0.38f, signSize, 1.1f, 0.f,
         Color(1.f, 0.62f, 0.08f));

    // ---- windscreen and rear window glass ----
    Clear(sheet, static_cast<int>(W * 0.25f), static_cast<int>(vy0), static_cast<int>(W * 0.75f), LIVERY_H);
    FastRect(sheet, W * 0.25f, vy0, W * 0.5f, vy1, Color(0.1f, 0.14f, 0.16f, 0.16f));
    // The band of dark tint across the screen's top keeps the sun out.
    FastRect(sheet, W * 0.25f, vy1 - fh * 0.16f, W * 0.5f, vy1, Color(0.03f, 0.05f, 0.08f, 0.85f));
    FastRect(sheet, W * 0.5f, vy0, W * 0.75f, vy1, Color(0.05f, 0.07f, 0.09f, 0.6f));
    return ToImage(sheet);
}

engine::Image BusTextures::PaintRimAtlas() {
    const int cell = 256;
    SpriteSheet sheet(cell * RIM_COLUMNS, cell * RIM_ROWS);
    for (int n = 0; n < RIM_COUNT; ++n) {
        // Cells are filled left to right, then row by row: rim 5 is column 1, row 1. RimOffsetU
        // and RimOffsetV rely on this same order.
        const int col = n % RIM_COLUMNS, row = n / RIM_COLUMNS;
        // Row 0 of the atlas is its top half; texture v = 0.5..1 there.
        VectorPainter p(sheet, col * cell, row * cell, cell, cell, 2.f, 2.f);
        const Vector2 c(1.f, 1.f);
        static const Color metals[RIM_COUNT] = {Color(0.78f, 0.8f, 0.84f),  Color(0.12f, 0.12f, 0.13f),
                                                Color(0.85f, 0.68f, 0.25f), Color(0.9f, 0.9f, 0.92f),
                                                Color(0.55f, 0.57f, 0.6f),  Color(0.75f, 0.1f, 0.1f),
                                                Color(0.2f, 0.35f, 0.7f),   Color(0.95f, 0.95f, 0.95f)};
        // Spokes per design, in step with metals; 0 selects the dished rim with holes instead of
        // spokes.
        const int spokes[RIM_COUNT] = {10, 6, 8, 0, 5, 12, 7, 16};
        const Color metal = metals[n];
        const Color dark(metal.r * 0.35f, metal.g * 0.35f, metal.b * 0.35f);
        p.FillCircle(c, 1.f, Color(0.1f, 0.1f, 0.11f));
        p.FillCircle(c, 0.95f, metal);
        // Discs are laid from the largest to the smallest, so each leaves a ring of the one
        // before: the metal shows from 0.78 to 0.95 as the rim's outer band.
        p.FillCircle(c, 0.78f, dark);
        if (spokes[n] == 0) {
            p.FillCircle(c, 0.74f, metal); // a dished steel rim with holes
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) / 8.f * 6.2832f;
                p.FillCircle(c + Vector2(std::cos(a), std::sin(a)) * 0.52f, 0.1f, dark);
            }
        } else {
            for (int i = 0; i < spokes[n]; ++i) {
                const float a = static_cast<float>(i) / static_cast<float>(spokes[n]) * 6.2832f;
                const Vector2 d(std::cos(a), std::sin(a));
                const Vector2 s(-d.y, d.x);
                // Half-widths at the hub and at the outer end. Designs with more than 8 spokes
                // narrow outwards: 16 spokes stand about 0.3 apart at radius 0.77, where a width
                // of 0.22 would nearly close the gaps and 0.1 keeps them open.
                const float w0 = 0.09f, w1 = spokes[n] > 8 ? 0.05f : 0.11f;
                p.FillPolygon({c + d * 0.25f + s * w0, c + d * 0.77f + s * w1, c + d * 0.77f - s * w1,
                               c + d * 0.25f - s * w0},
                              metal);
            }
        }
        // Painted after the spokes, to cover their inner ends, which start at 0.25 inside this
        // disc of 0.3.
        p.FillCircle(c, 0.3f, metal);
        for (int i = 0; i < 10; ++i) {
            const float a = static_cast<float>(i) / 10.f * 6.2832f;
            p.FillCircle(c + Vector2(std::cos(a), std::sin(a)) * 0.21f, 0.03f, dark);
        }
        p.FillCircle(c, 0.12f, Color(0.2f, 0.2f, 0.22f));
        p.Ring(c, 0.95f, 0.03f, Color(1.f, 1.f, 1.f, 0.35f));
    }
    return ToImage(sheet);
}

// The column's share of the atlas width, with the number wrapped as for liveries: rim 5 is in
// column 1 and gives 0.25, and -1 wraps to 7 and gives 0.75.
float BusTextures::RimOffsetU(int number) {
    const int n = ((number % RIM_COUNT) + RIM_COUNT) % RIM_COUNT;
    return static_cast<float>(n % RIM_COLUMNS) / RIM_COLUMNS;
}

float BusTextures::RimOffsetV(int number) {
    // The row is a whole-number division: rims 0 to 3 give row 0 and no offset, 4 to 7 give row 1
    // and an offset of -0.5.
    const int n = ((number % RIM_COUNT) + RIM_COUNT) % RIM_COUNT;
    // The mesh samples the atlas's top row (v 0.5..1); the bottom row is below it.
    return -static_cast<float>(n / RIM_COLUMNS) / RIM_ROWS;
}

engine::Image BusTextures::PaintLampGlass() {
    SpriteSheet sheet(256, 256);
    // v 0..0.44 (the picture's lower part) unlit, 0.56..1 lit.
    auto Cluster = [&](float y0, bool lit) {
        // The painter's area is given from the sheet's top row, while y0 counts up from the
        // bottom. The unlit cluster takes rows 143 to 254 and the lit one 0 to 111, which leaves a
        // gap between them. Both use the same outlines and differ only in colour, so a shift of
        // 0.56 in v switches the lamp without moving its shapes.
        VectorPainter p(sheet, 0, static_cast<int>(256 - (y0 + 0.44f) * 256), 256,
                        static_cast<int>(0.44f * 256), 4.f, 1.f);
        p.FillRect({0, 0}, {4, 1}, lit ? Color(0.95f, 0.92f, 0.8f) : Color(0.32f, 0.34f, 0.38f));
        p.FillRoundedRect({0.05f, 0.08f}, {3.95f, 0.92f}, 0.15f,
                          lit ? Color(1.f, 0.98f, 0.9f) : Color(0.62f, 0.65f, 0.7f));
        for (float x : {0.7f, 1.7f, 2.7f}) {
            p.FillCircle({x + 0.3f, 0.5f}, 0.34f, lit ? Color(1.f, 1.f, 0.97f) : Color(0.2f, 0.22f, 0.26f));
            p.FillCircle({x + 0.3f, 0.5f}, 0.18f, lit ? Color(1.f, 1.f, 1.f) : Color(0.8f, 0.82f, 0.85f));
        }
        p.FillRect({3.3f, 0.15f}, {3.85f, 0.85f}, lit ? Color(1.f, 0.95f, 0.8f) : Color(0.75f, 0.6f, 0.3f));
    };
    Cluster(0.f, false);
    Cluster(0.56f, true);
    return ToImage(sheet);
}

namespace {

// The largest picture a cache file may claim.
constexpr std::uint32_t MAX_SIDE = 8192;

// Width, height, then the raw pixels; Deserialise reads them in this order, so the two must change
// together, along with VERSION.
std::vector<std::uint8_t> Serialise(const engine::Image& image) {
    AssetWriter out;
    out.U32(static_cast<std::uint32_t>(image.Width()));
    out.U32(static_cast<std::uint32_t>(image.Height()));
    out.Bytes(image.Bytes());
    return out.Data();
}

std::optional<engine::Image> Deserialise(std::span<const std::uint8_t> payload) {
    AssetReader in(payload);
    std::uint32_t w = 0, h = 0;
    // The sizes are checked before the image is allocated, so a damaged header cannot ask for more
    // than 8192 x 8192 x 4 bytes, 256 MiB.
    if (!in.U32(w) || !in.U32(h) || w == 0 || h == 0 || w > MAX_SIDE || h > MAX_SIDE) return std::nullopt;
    engine::Image image(static_cast<int>(w), static_cast<int>(h));
    // The pixels must fill the payload exactly: too few fail the read, and bytes left over are
    // refused as well.
    if (!in.Bytes(image.Bytes(), std::size_t{w} * h * 4) || !in.AtEnd()) return std::nullopt;
    return image;
}

// A picture from the asset cache, else painted (and kept, with the cache on).
template <class Paint> engine::Image Cached(const std::string& name, Paint paint) {
    // A payload that loads but does not decode is not fatal: it is logged, the picture is painted,
    // and the result is stored under the same name and version.
    if (auto payload = AssetCache::Load(name, BusTextures::VERSION)) {
        if (auto image = Deserialise(*payload)) return std::move(*image);
        engine::Log::Warning("bus textures: the cached ", name, " is not a picture; painting it again");
    }
    engine::Image image = paint();
    // Asked first so that a run without the cache does not build the serialised copy, which is
    // over 8 MB for a livery.
    if (AssetCache::Enabled()) AssetCache::Store(name, BusTextures::VERSION, Serialise(image));
    return image;
}

} // namespace

engine::Image BusTextures::Livery(int number) {
    // Wrapped before the name is made, so that numbers 1 and 9 share the entry bus-livery-1
    // instead of storing the same picture twice.
    const int n = ((number % LIVERY_COUNT) + LIVERY_COUNT) % LIVERY_COUNT;
    return Cached("bus-livery-" + std::to_string(n), [n] { return PaintLivery(n); });
}

engine::Image BusTextures::RimAtlas() {
    return Cached("bus-rims", [] { return PaintRimAtlas(); });
}

engine::Image BusTextures::LampGlass() {
    return Cached("bus-lamp-glass", [] { return PaintLampGlass(); });
}

} // namespace content
