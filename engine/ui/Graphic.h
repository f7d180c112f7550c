#pragma once
// Something a UI object draws (an image, a text label). It fills its
// object's anchored rectangle and, as a raycast target, takes the fingers
// that land on it for the widgets on it and above it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/AnchoredRect.h"

#include <optional>

namespace engine {

class Graphic;
class UiMesh;

// What the layout pass hands each graphic it draws.
struct UiDrawContext {
    float alpha = 1.f;        // product of the opacity groups above
    std::optional<Rect> clip; // screen pixels
    float canvasScale = 1.f;  // screen pixels per canvas unit
};

// A graphic to draw, with what its ancestors say about it.
struct UiDrawItem {
    Ref<Graphic> graphic;
    UiDrawContext context;
    bool blocksRaycasts = true;
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    AnchoredRect* GetRect() const;
    // A widget's state colour (pressed, disabled) multiplies `color`.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& Tint() const { return tint_; }
    // color x tint, with the opacity groups' alpha.
    Color DrawColor(const UiDrawContext& context) const;

    virtual void Build(UiMesh& mesh, const UiDrawContext& context) = 0;
    // Whether a screen point lands on it; the whole rectangle by default.
    virtual bool HitTest(const Vector2& screen) const;

    void OnCreate() override;

private:
    Color tint_ = Color::White();
};

} // namespace engine
