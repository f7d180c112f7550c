#pragma once
// Base of the widgets a finger presses (buttons, toggles, sliders...). It
// tints its target graphic by state and knows whether it may react: its own
// `interactable` and that of every opacity group above it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    struct Colors {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1.f};
        Color disabled{0.75f, 0.75f, 0.75f, 0.5f};
    };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    Colors colors;
    // Below 1 the target shrinks under the finger. It scales the target's
    // object, so give it a target that is a child of the widget (an icon):
    // scaling the widget's own rectangle would shrink the area that decides
    // whether a release clicks.
    float pressedScale = 1.f;

    bool IsInteractable() const;
    // A finger holds it down (and is still over it).
    bool IsPressed() const { return pressCount_ > 0 && IsInteractable(); }

    bool TakesPress() const override { return true; }
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

protected:
    void RefreshLook();

private:
    int pressCount_ = 0;
    bool scaled_ = false;
    Vector3 restScale_{1, 1, 1};
};

} // namespace engine
