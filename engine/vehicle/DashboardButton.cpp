/*
 * Turns pointer events, or direct Press and Release calls, into one pressed state. Each real
 * change updates the picture first, then the PressChanged hook, then the onPressChanged listeners,
 * with any click last. OnCreate hooks up the widget, and disabling the button releases it without
 * a click.
 */
#include "engine/vehicle/DashboardButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

void DashboardButton::Press() {
    if (pressed) return;
    pressed = true;
    ShowPressed(true);
    PressChanged(true);
    onPressChanged.Invoke(true);
}

void DashboardButton::Release(bool click) {
    if (!pressed) return;
    pressed = false;
    ShowPressed(false);
    PressChanged(false);
    onPressChanged.Invoke(false);
    if (click) onClick.Invoke();
}

void DashboardButton::ShowPressed(bool isPressed) {
    Graphic* picture = pressPicture.Get();
    // Skipping a repeated state keeps the rest pose from being captured while the picture is
    // already sunk, which would shift it further with each press.
    if (!picture || isPressed == pictureShownPressed_) return;
    AnchoredRect* rect = picture->GetRect();
    if (!rect) return;
    pictureShownPressed_ = isPressed;
    if (isPressed) {
        restPosition_ = rect->AnchoredPosition();
        restScale_ = rect->LocalScale();
        rect->SetAnchoredPosition(restPosition_ + pressedOffset);
        rect->SetLocalScale(restScale_ * pressedScale);
        picture->SetTint(Color(pressedShade, pressedShade, pressedShade, 1.f));
    } else {
        rect->SetAnchoredPosition(restPosition_);
        rect->SetLocalScale(restScale_);
        picture->SetTint(Color::White());
    }
}

void DashboardButton::OnCreate() {
    HookWidget();
}

// A hidden pedal must not stay held: the finger on it is gone.
void DashboardButton::OnDisable() {
    Release(false);
}

void DashboardButton::HookWidget() {
    // A second pass would add the pointer listeners twice.
    if (hooked_) return;
    hooked_ = true;
    PointerEvents* events = GetComponent<PointerEvents>();
    if (!events) events = Owner().AddComponent<PointerEvents>();
    Ref<PointerEvents> source(events);
    events->onPointerDown.AddSceneListener([this](const PointerEventData&) { Press(); });
    events->onPointerUp.AddSceneListener([this, source](const PointerEventData& e) {
        // Held by several fingers: only the last one lets go.
        if (source && source->Pressed()) return;
        // Lifting away from the pressed widget, or a cancelled press, still releases but does not
        // click.
        Release(e.overPressTarget && !e.cancelled);
    });
}

} // namespace engine
