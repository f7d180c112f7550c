#include "engine/vehicle/DashboardButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

void DashboardButton::Press() {
    if (pressed) return;
    pressed = true;
    PressChanged(true);
    onPressChanged.Invoke(true);
}

void DashboardButton::Release(bool click) {
    if (!pressed) return;
    pressed = false;
    PressChanged(false);
    onPressChanged.Invoke(false);
    if (click) onClick.Invoke();
}

void DashboardButton::OnCreate() {
    HookWidget();
}

// A hidden pedal must not stay held: the finger on it is gone.
void DashboardButton::OnDisable() {
    Release(false);
}

void DashboardButton::HookWidget() {
    if (hooked_) return;
    hooked_ = true;
    PointerEvents* events = GetComponent<PointerEvents>();
    if (!events) events = Owner().AddComponent<PointerEvents>();
    Ref<PointerEvents> source(events);
    events->onPointerDown.AddSceneListener([this](const PointerEventData&) { Press(); });
    events->onPointerUp.AddSceneListener([this, source](const PointerEventData& e) {
        // Held by several fingers: only the last one lets go.
        if (source && source->Pressed()) return;
        Release(e.overPressTarget && !e.cancelled);
    });
}

} // namespace engine
