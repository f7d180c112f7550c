/*
 * Raises onClick for taps and direct calls through one shared check.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

} // namespace engine
