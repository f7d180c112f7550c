/*
 * Paints shapes by asking, for each pixel centre in a bounding box, how far it lies from the
 * outline, and turning that distance into coverage. The public drawing calls differ mainly in the
 * distance function and bounds they supply. These go to Cover, directly or through FillShape,
 * which walks the pixels of the cell, and Blend then mixes each covered pixel into the sheet as
 * premultiplied colour. Callers that paint into a live sheet must mark it changed themselves.
 */
#include "engine/ui/VectorPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Projects p onto the line and clamps to the two ends, which is what makes strokes end round. If
// both ends coincide, it is the distance to that point.
float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return glm::length(p - (a + ab * t));
}

// Shrinks the box by the radius, measures to that inner box and takes the radius off again. For a
// box from 0 to 64 with radius 16, the point (70, 32) gives q = (22, -16), so 22 - 16 = 6 outside.
float RoundedBoxDistance(const Vector2& p, const Vector2& min, const Vector2& max, float radius) {
    const Vector2 centre = (min + max) * 0.5f;
    const Vector2 half = (max - min) * 0.5f;
    // A larger radius would exceed half the shorter side, so it stops there and the short ends
    // become half circles.
    radius = std::min(radius, std::min(half.x, half.y));
    const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

} // namespace

VectorPainter::VectorPainter(SpriteSheet& sheet, int cellX, int cellY, int cellWidth, int cellHeight,
                             float designWidth, float designHeight)
    : sheet_(sheet), cellX_(cellX), cellY_(cellY), cellWidth_(cellWidth), cellHeight_(cellHeight),
      scaleX_(static_cast<float>(cellWidth) / std::max(1e-3f, designWidth)),
      scaleY_(static_cast<float>(cellHeight) / std::max(1e-3f, designHeight)) {}

VectorPainter::VectorPainter(SpriteSheet& sheet)
    : VectorPainter(sheet, 0, 0, sheet.Width(), sheet.Height(), static_cast<float>(sheet.Width()),
                    static_cast<float>(sheet.Height())) {}

// Flips y, as rows count downwards: in a 64 x 64 cell at (64, 0) with the same design size, the
// design point (0, 64) lands on pixel (64, 0).
Vector2 VectorPainter::ToPixel(const Vector2& d) const {
    return {static_cast<float>(cellX_) + d.x * scaleX_,
            static_cast<float>(cellY_ + cellHeight_) - d.y * scaleY_};
}

Vector2 VectorPainter::ToDesign(const Vector2& p) const {
    return {(p.x - static_cast<float>(cellX_)) / scaleX_,
            (static_cast<float>(cellY_ + cellHeight_) - p.y) / scaleY_};
}

void VectorPainter::Blend(int x, int y, const Color& c, float coverage) {
    if (coverage <= 0.f || x < 0 || y < 0 || x >= sheet_.Width() || y >= sheet_.Height()) return;
    std::uint8_t* px =
        sheet_.Pixels() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(sheet_.Width()) +
                           static_cast<std::size_t>(x)) *
                              4u;
    const float a = std::clamp(c.a * coverage, 0.f, 1.f);
    // Scales all four channels alike, which keeps them premultiplied: 200 erased with a = 0.25
    // becomes 150.
    if (blend_ == eBlend::Erase) {
        for (int i = 0; i < 4; ++i)
            px[i] = static_cast<std::uint8_t>(std::lround(px[i] * (1.f - a)));
        return;
    }
    // Colour is multiplied by alpha before mixing. White at half coverage over an empty pixel
    // stores 128 in all four channels.
    const float src[4] = {std::clamp(c.r, 0.f, 1.f) * a, std::clamp(c.g, 0.f, 1.f) * a,
                          std::clamp(c.b, 0.f, 1.f) * a, a};
    for (int i = 0; i < 4; ++i) {
        const float dst = px[i] / 255.f;
        px[i] =
            static_cast<std::uint8_t>(std::lround(std::clamp(src[i] + dst * (1.f - a), 0.f, 1.f) * 255.f));
    }
}

// With no softness the edge fades over one pixel: coverage is 0.5 on the outline, 1 from half a
// pixel inside and 0 from half a pixel outside.
void VectorPainter::Cover(Vector2 bmin, Vector2 bmax, const std::function<float(Vector2)>& distance,
                          const std::function<Color(Vector2)>& colorAt, float softness) {
    // Design units to pixels for the distance: the smaller scale keeps edges at least one pixel soft.
    const float unitToPixel = std::min(scaleX_, scaleY_);
    // Widens the box so the part of the fade that lies outside the shape is not cut off.
    const float pad = (1.5f + softness) / unitToPixel;
    bmin -= Vector2(pad);
    bmax += Vector2(pad);
    // The top of the design box gives the smallest row, hence the swapped y values.
    const Vector2 p0 = ToPixel({bmin.x, bmax.y});
    const Vector2 p1 = ToPixel({bmax.x, bmin.y});
    // Limits the loop to the cell as well as the sheet, so a shape that overhangs cannot paint
    // into neighbouring cells.
    const int x0 = std::max({0, cellX_, static_cast<int>(std::floor(p0.x))});
    const int y0 = std::max({0, cellY_, static_cast<int>(std::floor(p0.y))});
    const int x1 = std::min({sheet_.Width(), cellX_ + cellWidth_, static_cast<int>(std::ceil(p1.x))});
    const int y1 = std::min({sheet_.Height(), cellY_ + cellHeight_, static_cast<int>(std::ceil(p1.y))});
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vector2 d = ToDesign({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float dist = distance(d);
            float coverage;
            // With softness the distance comes in pixels and fades over that many.
            if (softness > 0.f)
                coverage = std::clamp(0.5f - dist / softness, 0.f, 1.f);
            else
                coverage = std::clamp(0.5f - dist * unitToPixel, 0.f, 1.f);
            if (coverage > 0.f) Blend(x, y, colorAt(d), coverage);
        }
    }
}

void VectorPainter::FillShape(const Vector2& bmin, const Vector2& bmax,
                              const std::function<float(Vector2)>& distance, const Color& color) {
    Cover(bmin, bmax, distance, [color](Vector2) { return color; });
}

void VectorPainter::FillCircle(const Vector2& c, float r, const Color& color) {
    FillShape(
        c - Vector2(r), c + Vector2(r), [c, r](Vector2 p) { return glm::length(p - c) - r; }, color);
}

// The distance is exact only on the outline. With radii 20 and 10, a point 2 beyond the long end
// gives (1.1 - 1) * 10 = 1, so the edge there is softer than at the short end.
void VectorPainter::FillEllipse(const Vector2& c, float rx, float ry, const Color& color) {
    const float k = std::min(rx, ry);
    FillShape(
        c - Vector2(rx, ry), c + Vector2(rx, ry),
        [c, rx, ry, k](Vector2 p) { return (glm::length((p - c) / Vector2(rx, ry)) - 1.f) * k; }, color);
}

// The radius runs along the middle of the band: radius 10 and width 4 cover 8 to 12.
void VectorPainter::Ring(const Vector2& c, float r, float width, const Color& color) {
    const float h = width * 0.5f;
    FillShape(
        c - Vector2(r + h), c + Vector2(r + h),
        [c, r, h](Vector2 p) { return std::fabs(glm::length(p - c) - r) - h; }, color);
}

void VectorPainter::FillRect(const Vector2& min, const Vector2& max, const Color& color) {
    FillRoundedRect(min, max, 0.f, color);
}

void VectorPainter::FillRoundedRect(const Vector2& min, const Vector2& max, float radius,
                                    const Color& color) {
    FillShape(
        min, max, [=](Vector2 p) { return RoundedBoxDistance(p, min, max, radius); }, color);
}

void VectorPainter::FillRoundedRectGradient(const Vector2& min, const Vector2& max, float radius,
                                            const Color& bottom, const Color& top) {
    Cover(
        min, max, [=](Vector2 p) { return RoundedBoxDistance(p, min, max, radius); },
        [=](Vector2 p) {
            // The floor on the height avoids a division by zero for a flat rectangle.
            const float t = std::clamp((p.y - min.y) / std::max(1e-3f, max.y - min.y), 0.f, 1.f);
            return Color(bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                         bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t);
        });
}

// The stroke straddles the outline, half its width on either side, so the bounds grow by that
// half.
void VectorPainter::StrokeRoundedRect(const Vector2& min, const Vector2& max, float radius, float width,
                                      const Color& color) {
    const float h = width * 0.5f;
    FillShape(
        min - Vector2(h), max + Vector2(h),
        [=](Vector2 p) { return std::fabs(RoundedBoxDistance(p, min, max, radius)) - h; }, color);
}

// Takes the distance to the nearest edge and makes it negative inside. Fewer than three points
// draw nothing.
void VectorPainter::FillPolygon(const std::vector<Vector2>& pts, const Color& color) {
    if (pts.size() < 3) return;
    Vector2 bmin = pts[0], bmax = pts[0];
    for (const Vector2& p : pts) {
        bmin = glm::min(bmin, p);
        bmax = glm::max(bmax, p);
    }
    FillShape(
        bmin, bmax,
        [&pts](Vector2 p) {
            float d = 1e9f;
            bool inside = false;
            // j trails i by one and starts at the last point, so the closing edge is included.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const Vector2& a = pts[i];
                const Vector2& b = pts[j];
                d = std::min(d, SegmentDistance(p, a, b));
                // Counts the edges crossed by a ray towards +x. The uneven comparison counts a
                // shared corner once and skips level edges, so the division never meets a zero.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        color);
}

// Two equal points give a round dot as wide as the line.
void VectorPainter::Line(const Vector2& a, const Vector2& b, float width, const Color& color) {
    const float h = width * 0.5f;
    FillShape(
        glm::min(a, b) - Vector2(h), glm::max(a, b) + Vector2(h),
        [=](Vector2 p) { return SegmentDistance(p, a, b) - h; }, color);
}

void VectorPainter::Polyline(const std::vector<Vector2>& pts, float width, const Color& color, bool closed) {
    if (pts.size() < 2) return;
    Vector2 bmin = pts[0], bmax = pts[0];
    for (const Vector2& p : pts) {
        bmin = glm::min(bmin, p);
        bmax = glm::max(bmax, p);
    }
    const float h = width * 0.5f;
    // One shape, so that joints are not painted twice (which would show with a translucent colour).
    FillShape(
        bmin - Vector2(h), bmax + Vector2(h),
        [&pts, h, closed](Vector2 p) {
            float d = 1e9f;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i)
                d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
            if (closed) d = std::min(d, SegmentDistance(p, pts.back(), pts.front()));
            return d - h;
        },
        color);
}

void VectorPainter::Arc(const Vector2& c, float r, float fromDeg, float toDeg, float width,
                        const Color& color) {
    const float h = width * 0.5f;
    float span = toDeg - fromDeg;
    // An end below the start wraps round: 350 to 10 degrees gives -340, then a span of 20.
    while (span < 0)
        span += 360.f;
    const float from = fromDeg * Math::DEG2RAD;
    const float spanRad = span * Math::DEG2RAD;
    const Vector2 e0 = c + r * Vector2(std::cos(from), std::sin(from));
    const Vector2 e1 = c + r * Vector2(std::cos(from + spanRad), std::sin(from + spanRad));
    FillShape(
        c - Vector2(r + h), c + Vector2(r + h),
        [=](Vector2 p) {
            const Vector2 v = p - c;
            // The angle is measured from the start of the arc and brought into 0 to 2 pi, so one
            // comparison with the span decides whether p lies beside the arc.
            float a = std::atan2(v.y, v.x) - from;
            while (a < 0)
                a += 2.f * Math::PI;
            while (a >= 2.f * Math::PI)
                a -= 2.f * Math::PI;
            if (a <= spanRad) return std::fabs(glm::length(v) - r) - h;
            // Beyond the span, the nearer end point counts, which rounds the ends.
            return std::min(glm::length(p - e0), glm::length(p - e1)) - h;
        },
        color);
}

void VectorPainter::Shadow(const Vector2& min, const Vector2& max, float radius, float blur,
                           const Color& color) {
    // Never zero, so Cover takes its soft branch, which expects the distance in pixels; hence the
    // factor k below. A blur of 8 at scale 2 fades over 16 pixels, from 8 inside the outline to 8
    // outside.
    const float soft = std::max(0.5f, blur * std::min(scaleX_, scaleY_));
    const float k = std::min(scaleX_, scaleY_);
    Cover(
        min, max, [=](Vector2 p) { return RoundedBoxDistance(p, min, max, radius) * k; },
        [color](Vector2) { return color; }, soft);
}

} // namespace engine
