/*
 * Gives a graphic its rectangle at creation, if the object has none, and uses it for hit tests.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"

namespace engine {

AnchoredRect* Graphic::GetRect() const {
    return Owner().GetComponent<AnchoredRect>();
}

// Factors multiply: alpha 1 with tint 0.5 in a 0.5 group draws at 0.25.
Color Graphic::DrawColor(const UiDrawContext& context) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * context.alpha};
}

bool Graphic::HitTest(const Vector2& screen) const {
    const AnchoredRect* rect = GetRect();
    return rect && rect->ContainsScreenPoint(screen);
}

void Graphic::OnCreate() {
    if (!GetRect()) Owner().AddComponent<AnchoredRect>();
}

} // namespace engine
