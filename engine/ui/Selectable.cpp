/*
 * Keeps a count of presses and derives the target graphic's tint and scale from it and from
 * whether the widget may react. The look is refreshed on each press event and again every late
 * update, so a change in an opacity group above shows without a notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) {
        bool stop = false;
        for (OpacityGroup* g : o->GetComponents<OpacityGroup>()) {
            if (!g->Enabled()) continue;
            if (!g->interactable) return false;
            // Takes effect after this object's other groups are checked, so any of them can still
            // block the widget.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = Owner().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    RefreshLook();
}

void Selectable::OnDisable() {
    // A release may not arrive while disabled, so presses are forgotten and the refresh restores
    // the scale.
    pressCount_ = 0;
    RefreshLook();
}

void Selectable::OnPointerDown(PointerEventData&) {
    ++pressCount_;
    RefreshLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Stays at zero when a release follows a disable that already cleared the count.
    if (pressCount_ > 0) --pressCount_;
    RefreshLook();
}

void Selectable::OnLateUpdate() {
    RefreshLook();
}

void Selectable::RefreshLook() {
    Graphic* target = targetGraphic.Get();
    const bool usable = IsInteractable();
    const bool pressed = pressCount_ > 0 && usable && IsActiveAndEnabled();
    if (target) target->SetTint(!usable ? colors.disabled : pressed ? colors.pressed : colors.normal);
    // A pressed widget dips a little about its pivot, as players expect of a touch button.
    if (target && pressedScale != 1.f) {
        Transform& t = target->GetTransform();
        if (pressed && !scaled_) {
            // Saved only on entering the pressed state; repeated refreshes would otherwise shrink
            // the target further each frame.
            restScale_ = t.LocalScale();
            t.SetLocalScale(restScale_ * Vector3(pressedScale, pressedScale, 1));
            scaled_ = true;
        } else if (!pressed && scaled_) {
            t.SetLocalScale(restScale_);
            scaled_ = false;
        }
    }
}

} // namespace engine
