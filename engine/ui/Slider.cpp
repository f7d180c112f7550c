/*
 * Maps a pointer position along an area to a value between two bounds, and shows that value by
 * moving the anchors of the fill and the handle. Pointer input becomes a fraction, then a value,
 * and ends in Set, which limits, rounds, shows and optionally notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;
    // The bounds may be given in descending order, but clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    if (value == value_) {
        ShowValue();
        return;
    }
    // Stored before the event, so a listener that reads Value gets the new one.
    value_ = value;
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    // Avoids dividing by an empty range. Descending bounds work below: from 10 to 0, a value of
    // 2.5 gives -7.5 / -10 = 0.75.
    if (maxValue == minValue) return 0.f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f));
}

void Slider::ShowValue() {
    const float t = NormalizedValue();
    const bool vertical = direction == eDirection::BottomToTop || direction == eDirection::TopToBottom;
    const bool reversed = direction == eDirection::RightToLeft || direction == eDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (AnchoredRect* fill = fillRect.Get()) {
        Vector2 mn(0, 0), mx(1, 1);
        // The fill grows from the starting edge: at 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed.
        if (reversed)
            mn[axis] = 1.f - t;
        else
            mx[axis] = t;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (AnchoredRect* handle = handleRect.Get()) {
        Vector2 mn(0, 0), mx(1, 1);
        // Both anchors meet at one point on the sliding axis, while the handle spans the area's
        // full extent across it.
        mn[axis] = mx[axis] = reversed ? 1.f - t : t;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

void Slider::SetFromPointer(const Vector2& screen) {
    // The area the handle (or fill) moves in is its parent's rectangle.
    AnchoredRect* area = nullptr;
    if (AnchoredRect* h = handleRect.Get()) area = h->ParentRect();
    if (!area)
        if (AnchoredRect* f = fillRect.Get()) area = f->ParentRect();
    if (!area) area = Owner().GetComponent<AnchoredRect>();
    if (!area) return;
    Vector2 local;
    if (!area->ScreenToLocal(screen, local)) return;
    const Rect r = area->LocalRect();
    const bool vertical = direction == eDirection::BottomToTop || direction == eDirection::TopToBottom;
    const bool reversed = direction == eDirection::RightToLeft || direction == eDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (r.size[axis] <= 0) return;
    // In an area 200 wide, a pointer 30 from the left gives 0.15, which is 1.5 on a range of 0 to
    // 10. Positions beyond the ends are clamped in SetNormalizedValue.
    float t = (local[axis] - r.min[axis]) / r.size[axis];
    if (reversed) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base counts the press even when the slider may not react, keeping it paired with the
    // release.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Slider::OnLateUpdate() {
    Selectable::OnLateUpdate();
    // Picks up bounds or direction changed directly since the last frame.
    ShowValue();
}

} // namespace engine
