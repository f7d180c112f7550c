/*
 * One static slot holds the current back action for the whole program. Creation and ResetButton
 * put this handler's default in it, RegisterActionButton overrides that, and each Escape key-down
 * presses whatever it holds.
 */
#include "game/Essentials/AndroidBackButtonHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/DashboardButton.h"

void AndroidBackButtonHandler::OnCreate() {
    ActionButton = defaultButton;
}

void AndroidBackButtonHandler::RegisterActionButton(engine::Component* button) {
    ActionButton = button;
}

void AndroidBackButtonHandler::ResetButton() {
    ActionButton = defaultButton;
}

bool AndroidBackButtonHandler::PressAction() {
    engine::Component* action = ActionButton.Get();
    if (!action || !action->IsActiveAndEnabled()) return false;
    if (auto* button = dynamic_cast<engine::Button*>(action)) {
        if (!button->IsInteractable()) return false;
        button->Click();
        return true;
    }
    if (auto* dashboard = dynamic_cast<engine::DashboardButton*>(action)) {
        // Press and release in the same call make one complete tap, so the button is not left held
        // down.
        dashboard->Press();
        dashboard->Release();
        return true;
    }
    return false;
}

void AndroidBackButtonHandler::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::eKey::Escape)) PressAction();
}
