/*
 * Counts the presses and passes each pointer event on to its scene event. The count changes before
 * the listeners run, so Pressed already tells them the new state.
 */
#include "engine/ui/PointerEvents.h"

namespace engine {

void PointerEvents::OnPointerDown(PointerEventData& e) {
    ++pressCount_;
    onPointerDown.Invoke(e);
}

void PointerEvents::OnPointerUp(PointerEventData& e) {
    // Stays at zero if a release arrives after OnDisable has emptied the count.
    if (pressCount_ > 0) --pressCount_;
    onPointerUp.Invoke(e);
}

void PointerEvents::OnPointerClick(PointerEventData& e) {
    onClick.Invoke(e);
}
void PointerEvents::OnBeginDrag(PointerEventData& e) {
    onBeginDrag.Invoke(e);
}
void PointerEvents::OnDrag(PointerEventData& e) {
    onDrag.Invoke(e);
}
void PointerEvents::OnEndDrag(PointerEventData& e) {
    onEndDrag.Invoke(e);
}

void PointerEvents::OnDisable() {
    // Hidden while held: listeners hear the release, so nothing stays stuck down.
    while (pressCount_ > 0) {
        --pressCount_;
        PointerEventData e;
        e.cancelled = true;
        onPointerUp.Invoke(e);
    }
}

} // namespace engine
