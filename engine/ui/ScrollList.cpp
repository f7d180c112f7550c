/*
 * Moves a content rectangle inside a view by drag, wheel, glide or scrollbar. A drag sets the
 * position from where the press began, while the late update measures speed during the drag and
 * afterwards glides or springs back. Limits are worked out in the view's own units, and position
 * changes pass through SetContentPosition, which notifies listeners. The late update then shows
 * the result on the scrollbars, whose own changes come back through SetNormalizedPosition.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Pulling past an end moves the content less and less.
float Rubber(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // Approaches viewSize without reaching it: in a view of 400, a stretch of 100 gives (1 -
    // 1/1.1375) * 400, about 48. The sign is kept.
    return (1.f - 1.f / (std::fabs(overStretch) * 0.55f / viewSize + 1.f)) * viewSize *
           (overStretch < 0 ? -1.f : 1.f);
}

} // namespace

AnchoredRect* ScrollList::View() const {
    if (AnchoredRect* v = viewport.Get()) return v;
    return Owner().GetComponent<AnchoredRect>();
}

bool ScrollList::Bounds(Rect& view, Rect& contentBounds) const {
    AnchoredRect* v = View();
    AnchoredRect* c = content.Get();
    if (!v || !c) return false;
    view = v->LocalRect();
    Vector2 corners[4];
    c->ScreenCorners(corners);
    // Starts inside out so that the first corner replaces both ends. Using all four corners gives
    // an enclosing box even when the content is rotated or scaled against the view.
    Vector2 mn(1e30f), mx(-1e30f);
    for (const Vector2& p : corners) {
        Vector2 local;
        if (!v->ScreenToLocal(p, local)) return false;
        mn = glm::min(mn, local);
        mx = glm::max(mx, local);
    }
    contentBounds = {mn, mx - mn};
    return true;
}

Vector2 ScrollList::LimitOffset(const Vector2& move) const {
    Rect view, bounds;
    if (movement == eMovement::Unrestricted || !Bounds(view, bounds)) return {0, 0};
    // Tests the content as if it had already moved, so a drag can learn its overshoot before
    // anything changes.
    bounds.min += move;
    Vector2 offset(0, 0);
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        if (bounds.size[a] <= view.size[a]) {
            // Shorter than the view: it rests at the start (left, or top).
            offset[a] = a == 0 ? view.min.x - bounds.min.x : view.Max().y - bounds.Max().y;
        } else if (bounds.min[a] > view.min[a]) {
            // A gap has opened at the low end. With view.min 0 and bounds.min 20 the offset is
            // -20, which closes it exactly.
            offset[a] = view.min[a] - bounds.min[a];
        } else if (bounds.Max()[a] < view.Max()[a]) {
            offset[a] = view.Max()[a] - bounds.Max()[a];
        }
    }
    return offset;
}

void ScrollList::SetContentPosition(Vector2 position) {
    AnchoredRect* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    // An axis that does not scroll keeps its place, so callers may pass a full vector. An
    // unchanged position ends here without an event.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(NormalizedPosition());
}

Vector2 ScrollList::NormalizedPosition() const {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return {0, 0};
    // An axis whose content fits keeps these defaults, left and top. Otherwise a view of 400 over
    // content of 1000 that starts at -300 gives 300 / 600 = 0.5.
    Vector2 out(0, 1);
    for (int a = 0; a < 2; ++a) {
        const float range = bounds.size[a] - view.size[a];
        if (range > 0) out[a] = std::clamp((view.min[a] - bounds.min[a]) / range, 0.f, 1.f);
    }
    return out;
}

void ScrollList::SetNormalizedPosition(const Vector2& position) {
    Rect view, bounds;
    AnchoredRect* c = content.Get();
    if (!c || !Bounds(view, bounds)) return;
    Vector2 target = c->AnchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float range = bounds.size[a] - view.size[a];
        if (range <= 0) continue;
        // Inverse of NormalizedPosition: 0 lines up the low edges and 1 the high edges. The
        // difference from the present edge is added to the anchored position.
        const float wantedMin = view.min[a] - std::clamp(position[a], 0.f, 1.f) * range;
        target[a] += wantedMin - bounds.min[a];
    }
    velocity_ = Vector2(0, 0);
    SetContentPosition(target);
}

void ScrollList::OnPotentialDrag(PointerEventData&) {
    velocity_ = Vector2(0, 0);
}

void ScrollList::OnBeginDrag(PointerEventData& e) {
    AnchoredRect* v = View();
    AnchoredRect* c = content.Get();
    // Measured from the press, not from where the drag was recognised, so the content catches up
    // with the finger's first movement.
    if (!v || !c || !v->ScreenToLocal(e.pressPosition, pointerStart_)) return;
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
    // Makes the first late update of the drag record a position without deriving a speed from an
    // older one.
    hasPrevious_ = false;
}

void ScrollList::OnDrag(PointerEventData& e) {
    AnchoredRect* v = View();
    if (!dragging_ || !v) return;
    Vector2 local;
    if (!v->ScreenToLocal(e.position, local)) return;
    // Computed from the drag's start instead of adding steps, so damping from earlier events does
    // not build up.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 current = content ? content->AnchoredPosition() : position;
    const Vector2 offset = LimitOffset(position - current);
    // Adding the offset returns to the limit, and subtracting the damped offset lets part of the
    // pull through. In a view of 400, 100 past the end becomes about 48 past it.
    if (movement == eMovement::Elastic) {
        Rect view, bounds;
        if (Bounds(view, bounds))
            for (int a = 0; a < 2; ++a)
                if (offset[a] != 0) position[a] = position[a] + offset[a] - Rubber(offset[a], view.size[a]);
    } else if (movement == eMovement::Clamped) {
        position += offset;
    }
    SetContentPosition(position);
}

void ScrollList::OnEndDrag(PointerEventData&) {
    // The measured velocity is kept, and the next late update glides with it.
    dragging_ = false;
}

void ScrollList::OnScroll(PointerEventData&, const Vector2& delta) {
    AnchoredRect* c = content.Get();
    if (!c) return;
    Vector2 d = delta;
    // A plain wheel scrolls a list that only goes sideways.
    if (!vertical && horizontal && d.x == 0) d.x = -d.y;
    // The content moves against the delta: a y of 1 at sensitivity 40 lowers it by 40, towards the
    // top of the list.
    Vector2 position = c->AnchoredPosition() + Vector2(-d.x, -d.y) * scrollSensitivity;
    velocity_ = Vector2(0, 0);
    SetContentPosition(position);
    // The wheel gets no elastic overshoot; even an elastic list is put back inside its limits at
    // once.
    if (movement != eMovement::Unrestricted) SetContentPosition(c->AnchoredPosition() + LimitOffset({0, 0}));
}

void ScrollList::OnLateUpdate() {
    AnchoredRect* c = content.Get();
    if (!c) return;
    // Unscaled: the list must scroll while the game is paused.
    const float dt = Time::UnscaledDeltaTime();
    Vector2 position = c->AnchoredPosition();
    if (!dragging_ && dt > 0) {
        const Vector2 offset = LimitOffset({0, 0});
        for (int a = 0; a < 2; ++a) {
            if (movement == eMovement::Elastic && offset[a] != 0) {
                // Exponential easing, so the pace does not depend on frame rate. With elasticity
                // 0.1 the time constant is 0.03 s, closing about 63% of the gap in that time. The
                // lower bound prevents division by zero, and gaps under half a unit close at once.
                const float k = 1.f - std::exp(-dt / std::max(0.01f, elasticity * 0.3f));
                position[a] += std::fabs(offset[a]) < 0.5f ? offset[a] : offset[a] * k;
                velocity_[a] = 0;
            } else if (movement == eMovement::Clamped && offset[a] != 0) {
                position[a] += offset[a];
                velocity_[a] = 0;
            } else if (inertia) {
                // With a rate of 0.135, a speed of 1000 falls to 135 after one second. Below 1
                // unit per second it is cut to zero, since the decay alone would take long to end.
                velocity_[a] *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
                if (std::fabs(velocity_[a]) < 1.f) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        SetContentPosition(position);
    } else if (dragging_ && dt > 0) {
        if (hasPrevious_) {
            const Vector2 v = (position - previousPosition_) / dt;
            // Blends towards the latest speed, 20% in a 0.02 s frame, so one jerky frame does not
            // decide the flick and a finger held still lets the speed fade. The cap stops long
            // frames from overshooting.
            velocity_ = velocity_ + (v - velocity_) * std::min(1.f, dt * 10.f);
        }
    }
    // Read back from the content, because SetContentPosition may have held an axis or a listener
    // may have moved it.
    previousPosition_ = c->AnchoredPosition();
    hasPrevious_ = true;
    ShowOnScrollbars();
}

void ScrollList::ShowOnScrollbars() {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return;
    // While this is set, the bar handlers ignore changes, so showing a position cannot feed back
    // and move the content.
    updatingBars_ = true;
    const Vector2 n = NormalizedPosition();
    if (Scrollbar* bar = horizontalScrollbar.Get()) {
        // The handle covers the visible share, 0.4 for a view of 400 over 1000, but at least a
        // twentieth so it can still be grabbed.
        bar->size = bounds.size.x > 0 ? std::clamp(view.size.x / bounds.size.x, 0.05f, 1.f) : 1.f;
        bar->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* bar = verticalScrollbar.Get()) {
        bar->size = bounds.size.y > 0 ? std::clamp(view.size.y / bounds.size.y, 0.05f, 1.f) : 1.f;
        bar->SetValueWithoutNotify(n.y);
    }
    updatingBars_ = false;
}

void ScrollList::OnHorizontalBar(float value) {
    // Passes the other axis its present position, so moving one bar does not scroll the other way.
    if (!updatingBars_) SetNormalizedPosition(Vector2(value, NormalizedPosition().y));
}

void ScrollList::OnVerticalBar(float value) {
    if (!updatingBars_) SetNormalizedPosition(Vector2(NormalizedPosition().x, value));
}

void ScrollList::OnEnable() {
    // The bar references are read here, so they must be set before the list is enabled.
    if (Scrollbar* bar = horizontalScrollbar.Get())
        bar->onValueChanged.AddListener(this, &ScrollList::OnHorizontalBar);
    if (Scrollbar* bar = verticalScrollbar.Get())
        bar->onValueChanged.AddListener(this, &ScrollList::OnVerticalBar);
}

void ScrollList::OnDisable() {
    if (Scrollbar* bar = horizontalScrollbar.Get())
        bar->onValueChanged.RemoveListener(this, &ScrollList::OnHorizontalBar);
    if (Scrollbar* bar = verticalScrollbar.Get())
        bar->onValueChanged.RemoveListener(this, &ScrollList::OnVerticalBar);
    dragging_ = false;
    velocity_ = Vector2(0, 0);
}

} // namespace engine
