#pragma once
// Anti-aliased vector drawing into a sprite sheet, for procedural icons and
// panels. Shapes are given in a design space (y up) mapped onto one cell of
// the sheet; each pixel's coverage comes from its signed distance to the
// shape, which gives clean one-pixel edges at any cell size.

#include "engine/core/Math.h"
#include "engine/ui/SpriteSheet.h"

#include <functional>
#include <vector>

namespace engine {

class VectorPainter {
public:
    enum class eBlend { Over, Erase };

    // The cell at (cellX, cellY) of cellWidth x cellHeight pixels (y from
    // the sheet's top) shows the design rectangle (0, 0)..(designWidth, designHeight).
    VectorPainter(SpriteSheet& sheet, int cellX, int cellY, int cellWidth, int cellHeight, float designWidth,
                  float designHeight);
    // The whole sheet, one design unit a pixel.
    explicit VectorPainter(SpriteSheet& sheet);

    // Over paints on top; Erase cuts the shape's coverage out of what is there.
    void SetBlend(eBlend blend) { blend_ = blend; }

    void FillCircle(const Vector2& centre, float radius, const Color& color);
    void FillEllipse(const Vector2& centre, float radiusX, float radiusY, const Color& color);
    void Ring(const Vector2& centre, float radius, float width, const Color& color);
    void FillRect(const Vector2& min, const Vector2& max, const Color& color);
    void FillRoundedRect(const Vector2& min, const Vector2& max, float radius, const Color& color);
    // Colour blends from `bottom` to `top` across the rectangle's height.
    void FillRoundedRectGradient(const Vector2& min, const Vector2& max, float radius, const Color& bottom,
                                 const Color& top);
    void StrokeRoundedRect(const Vector2& min, const Vector2& max, float radius, float width,
                           const Color& color);
    // Any simple or self-crossing outline (even-odd rule).
    void FillPolygon(const std::vector<Vector2>& points, const Color& color);
    // A line with round ends.
    void Line(const Vector2& a, const Vector2& b, float width, const Color& color);
    void Polyline(const std::vector<Vector2>& points, float width, const Color& color, bool closed = false);
    // Counter-clockwise from `fromDegrees` to `toDegrees` (0 is +x), round ends.
    void Arc(const Vector2& centre, float radius, float fromDegrees, float toDegrees, float width,
             const Color& color);
    // A soft blurred shadow of a rounded rectangle.
    void Shadow(const Vector2& min, const Vector2& max, float radius, float blur, const Color& color);

    // Signed distance to any shape (design units, negative inside).
    void FillShape(const Vector2& boundsMin, const Vector2& boundsMax,
                   const std::function<float(Vector2)>& distance, const Color& color);

private:
    Vector2 ToPixel(const Vector2& design) const;
    Vector2 ToDesign(const Vector2& pixel) const;
    // Covers the pixels of a design-space box; distance in design units.
    void Cover(Vector2 boundsMin, Vector2 boundsMax, const std::function<float(Vector2)>& distance,
               const std::function<Color(Vector2)>& colorAt, float softness = 0.f);
    void Blend(int x, int y, const Color& color, float coverage);

    SpriteSheet& sheet_;
    int cellX_, cellY_, cellWidth_, cellHeight_;
    float scaleX_, scaleY_;
    eBlend blend_ = eBlend::Over;
};

} // namespace engine
