#pragma once
// The device's back key (Escape on a desktop) presses whichever on-screen
// button is the current back action, as a tap would: the drive's pause by
// default, a popup's decline button while the popup is up. A hidden or
// disabled button is not pressed. The action is a button (engine::Button)
// or a dashboard button; any other component does nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AndroidBackButtonHandler : public engine::Component {
public:
    static inline engine::Ref<engine::Component> ActionButton;
    engine::Ref<engine::Component> defaultButton;

    static void RegisterActionButton(engine::Component* button);
    void ResetButton();
    // Presses the current action if it can be pressed; true when it was.
    static bool PressAction();

    void OnCreate() override;
    void OnUpdate() override;
};
