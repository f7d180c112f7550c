#include "engine/vehicle/DashboardButton.h"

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

void DashboardButton::OnCreate() { HookWidget(); }
void DashboardButton::OnDisable() { Release(false); }
void DashboardButton::HookWidget() {}

} // namespace engine
