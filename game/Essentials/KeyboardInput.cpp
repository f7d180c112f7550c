#include "game/Essentials/KeyboardInput.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/vehicle/DashboardButton.h"

void KeyboardInput::OnCreate() {
    rccBtn = GetComponent<engine::DashboardButton>();
}

void KeyboardInput::OnUpdate() {
    engine::DashboardButton* button = rccBtn.Get();
    if (!button || key == engine::eKey::None) return;
    if (engine::Input::GetKeyDown(key)) {
        // The click comes with the key going down, once however long it is
        // held; letting go only lifts the button.
        button->Press();
        button->onClick.Invoke();
    } else if (engine::Input::GetKeyUp(key)) {
        button->Release(false);
    }
}
