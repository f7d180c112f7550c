#pragma once
// What a widget answers to. The event system finds, from the topmost
// graphic under a finger upwards, the first component that takes presses
// and the first that takes drags; they may be different (a button inside a
// scroll list: the button takes the tap, the list the drag).

#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }

    virtual void OnPointerDown(PointerEventData&) {}
    // Always follows a down, also when the press ends elsewhere or is cancelled.
    virtual void OnPointerUp(PointerEventData&) {}
    // Released over the widget that was pressed, without a drag taken elsewhere.
    virtual void OnPointerClick(PointerEventData&) {}
    // A finger went down where this widget may take a drag (stop inertia).
    virtual void OnPotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&, const Vector2& /*delta*/) {}
    // Another widget was pressed while this one had the keyboard focus.
    virtual void OnFocusLost() {}
};

} // namespace engine
