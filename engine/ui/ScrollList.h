#pragma once
// A scrolling view: `content` (a child of `viewport`, usually with a
// ListLayout) is dragged inside the viewport, keeps gliding after a flick
// and springs back when pulled past its ends. The viewport clips it. Item
// buttons inside still take taps; a drag that starts on them scrolls.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Scrollbar;

class ScrollList : public Component, public PointerHandler {
public:
    enum class eMovement { Elastic, Clamped, Unrestricted };

    Ref<AnchoredRect> content;
    Ref<AnchoredRect> viewport; // null: this object's own rectangle
    bool horizontal = false;
    bool vertical = true;
    eMovement movement = eMovement::Elastic;
    float elasticity = 0.1f; // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 40.f;  // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    SceneEvent<Vector2> onValueChanged;

    // 0..1 per axis: x 0 at the start (left), y 1 at the top.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    Vector2 Velocity() const { return velocity_; }
    bool Dragging() const { return dragging_; }
    void StopMovement() { velocity_ = Vector2(0, 0); }

    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    void OnPotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e, const Vector2& delta) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    AnchoredRect* View() const;
    // Content and view in the view's units.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    // How far the content must move to sit inside its limits.
    Vector2 LimitOffset(const Vector2& extraMove) const;
    void SetContentPosition(Vector2 position);
    void OnHorizontalBar(float value);
    void OnVerticalBar(float value);
    void ShowOnScrollbars();

    bool dragging_ = false;
    Vector2 pointerStart_{0, 0};
    Vector2 contentStart_{0, 0};
    Vector2 velocity_{0, 0};
    Vector2 previousPosition_{0, 0};
    bool hasPrevious_ = false;
    bool updatingBars_ = false;
};

} // namespace engine
