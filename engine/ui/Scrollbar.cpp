/*
 * Turns a pointer position into a value from 0 to 1 and places the handle through its anchors. A
 * press records which spot of the handle was grabbed, and later drags use that offset to find the
 * value. Value changes pass through Set, which limits, snaps, shows and optionally notifies.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Scrollbar::SetValue(float value) {
    Set(value, true);
}
void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::Set(float value, bool notify) {
    // NaN would pass through the clamp and compare unequal to itself, so it is refused before it
    // can be stored.
    if (!std::isfinite(value)) return;
    value = std::clamp(value, 0.f, 1.f);
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // Three steps give 0, 0.5 and 1: a value of 0.3 becomes round(0.6) / 2 = 0.5.
        value = std::round(value * steps) / steps;
    }
    if (value == value_) {
        // The handle is still placed again, since size or direction may have changed.
        ShowValue();
        return;
    }
    value_ = value;
    ShowValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::ShowValue() {
    AnchoredRect* handle = handleRect.Get();
    if (!handle) return;
    const bool vertical = direction == eDirection::BottomToTop || direction == eDirection::TopToBottom;
    const bool reversed = direction == eDirection::RightToLeft || direction == eDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float s = std::clamp(size, 0.f, 1.f);
    // The handle's start travels over the part of the track it does not cover. Value 0.5 with size
    // 0.2 starts at 0.4 and ends at 0.6.
    const float start = (reversed ? 1.f - value_ : value_) * (1.f - s);
    Vector2 mn(0, 0), mx(1, 1);
    mn[axis] = start;
    mx[axis] = start + s;
    handle->anchorMin = mn;
    handle->anchorMax = mx;
}

float Scrollbar::PointerFraction(const Vector2& screen, bool& ok) const {
    ok = false;
    const AnchoredRect* handle = handleRect.Get();
    // The handle's anchors are fractions of its parent, so the pointer is measured against that
    // same rectangle.
    const AnchoredRect* track = handle ? handle->ParentRect() : Owner().GetComponent<AnchoredRect>();
    if (!track) return 0.f;
    Vector2 local;
    if (!track->ScreenToLocal(screen, local)) return 0.f;
    const bool vertical = direction == eDirection::BottomToTop || direction == eDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const Rect r = track->LocalRect();
    if (r.size[axis] <= 0) return 0.f;
    ok = true;
    // Not clamped: a pointer beyond the track gives a result below 0 or above 1, which Set limits
    // later.
    return (local[axis] - r.min[axis]) / r.size[axis];
}

float Scrollbar::ValueAt(const Vector2& screen, float grabOffset) const {
    bool ok = false;
    const float f = PointerFraction(screen, ok);
    if (!ok) return value_;
    const bool reversed = direction == eDirection::RightToLeft || direction == eDirection::TopToBottom;
    const float s = std::clamp(size, 0.f, 1.f);
    // A handle that fills the track has no room to move, and the division below would be by zero.
    if (s >= 1.f) return value_;
    // Where the handle's start would be with the grabbed spot under the pointer.
    const float start = f - grabOffset;
    // With the pointer at 0.7, a grab offset of 0.1 and size 0.2, the start is 0.6 and the value
    // 0.6 / 0.8 = 0.75.
    const float v = start / (1.f - s);
    return reversed ? 1.f - v : v;
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    // Runs before the interactable check so that the press is counted and matches its later
    // release.
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    bool ok = false;
    const float f = PointerFraction(e.position, ok);
    if (!ok) return;
    const bool reversed = direction == eDirection::RightToLeft || direction == eDirection::TopToBottom;
    const float s = std::clamp(size, 0.f, 1.f);
    const float start = (reversed ? 1.f - value_ : value_) * (1.f - s);
    if (f >= start && f <= start + s) {
        grabOffset_ = f - start; // grabbed the handle: it follows from that spot
    } else {
        grabOffset_ = s * 0.5f; // tapped the track: the handle jumps there
        SetValue(ValueAt(e.position, grabOffset_));
    }
}

// The grab offset was already taken on the press.
void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetValue(ValueAt(e.position, grabOffset_));
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    ShowValue();
}

void Scrollbar::OnLateUpdate() {
    Selectable::OnLateUpdate();
    // Repeated each frame so that direct changes to size or direction reach the handle.
    ShowValue();
}

} // namespace engine
