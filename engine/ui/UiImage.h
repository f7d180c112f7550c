#pragma once
// A sprite on screen, tinted by its colour (a white sprite takes the colour
// as it is; no sprite draws a plain rectangle). Simple stretches the sprite
// over the rectangle, Sliced keeps the sprite's borders at their size and
// stretches the middle (panels and buttons), Filled shows part of it: a
// fuel gauge filling from one side, or a ring filling round the clock.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class UiImage : public Graphic {
public:
    enum class eType { Simple, Sliced, Filled };
    enum class eFillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom,
    // 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.
    Sprite sprite;
    eType type = eType::Simple;
    eFillMethod fillMethod = eFillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.f;    // 0..1
    bool fillClockwise = true; // Radial360
    bool preserveAspect = false;
    // Canvas units per sprite pixel of the nine-slice borders.
    float borderScale = 1.f;

    void Build(UiMesh& mesh, const UiDrawContext& context) override;
    // Filled images take fingers only on their filled part.
    bool HitTest(const Vector2& screen) const override;

private:
    void BuildSimple(UiMesh& mesh, const Rect& r, const Color& c) const;
    void BuildSliced(UiMesh& mesh, const Rect& r, const Color& c) const;
    void BuildFilled(UiMesh& mesh, const Rect& r, const Color& c) const;
    Rect DrawRect() const;
    Vector2 UvAt(const Rect& r, const Vector2& local) const;
};

} // namespace engine
