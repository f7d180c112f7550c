/*
 * Runs the HUD through a drive: it listens to the game's events while enabled, polls the vehicle
 * every frame and passes button presses on to the bus, the map loader or an event. OnEnable
 * restores the steering method, subscribes, then reads the present state of the touch controls,
 * passengers and camera view for itself; OnDisable takes the subscriptions off again. OnUpdate
 * compares speed, gear and hint with the values last shown and writes only on a change. The bus,
 * its camera and its vehicle are looked up at each use and may be absent.
 */
#include "game/Manager/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Application.h"
#include "engine/ui/TextLabel.h"
#include "engine/vehicle/GearLever.h"
#include "engine/vehicle/PlayerVehicleInput.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MapManager.h"

#include <cmath>
#include <string>

namespace {

engine::VehicleCamera* Rig() {
    const BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    return bus ? bus->cam.Get() : nullptr;
}

} // namespace

bool UIManager::IsTouch() {
    const UIManager* hud = Instance.Get();
    return hud && hud->isTouchEmptyArea;
}

// The flag is kept twice, here for IsTouch and on the rig for the camera; without a rig only the
// HUD's copy changes. A release clears the flags but leaves touchId as it was.
void UIManager::ToggleTouch(bool b) {
    isTouchEmptyArea = b;
    if (engine::VehicleCamera* rig = Rig()) {
        rig->isTouchEmptyArea = b;
        // The finger that just came down is the last of them: that one turns the view.
        if (b) rig->touchId = engine::Input::TouchCount();
    }
}

void UIManager::UpdatePassengerLabel() {
    const std::string text = std::to_string(BusElementAssistant::TotalPassenger());
    if (passengerLabel) passengerLabel->text = text;
    if (passengerLabel2) passengerLabel2->text = text;
}

void UIManager::ToggleBusDoor() {
    BusElementAssistant::ToggleDoor();
}

void UIManager::ToggleWiper() {
    BusElementAssistant::ToggleWiper();
}

void UIManager::ToggleTree() {
    OnTreeToggle.Raise();
}

void UIManager::TogglePanel(engine::SceneObject* panel) {
    if (panel) panel->SetActive(!panel->ActiveSelf());
}

void UIManager::TowBus() {
    if (MapManager* loader = MapManager::_Instance.Get())
        loader->MoveBusPosition();
    else
        engine::Log::Warning("no city loader to tow the bus back");
}

// ShowCabin and ShowTop are exact opposites. ToggleDashboardUI switches supirIndicatorGO as well,
// so the last call wins.
void UIManager::ShowCabin() {
    if (dashboardGO) dashboardGO->SetActive(false);
    if (supirIndicatorGO) supirIndicatorGO->SetActive(true);
}

void UIManager::ShowTop() {
    if (dashboardGO) dashboardGO->SetActive(true);
    if (supirIndicatorGO) supirIndicatorGO->SetActive(false);
}

void UIManager::ShowTouchControls(bool show) {
    // Stored before ShowSteerControls runs, because that returns at once while this flag is false.
    touchControlsShown_ = show;
    for (const engine::Ref<engine::SceneObject>& control : touchControls)
        if (control) control->SetActive(show);
    // Within the steering group only the chosen method's control shows.
    if (show) ShowSteerControls();
}

void UIManager::OnEnable() {
    // Comes before ShowTouchControls below, which picks the steering control from the settings
    // restored here.
    RestoreSteerMethod();
    GameManager::OnTripEnd.Subscribe(this, &UIManager::ShowResult);
    GameManager::OnTilangStart.Subscribe(this, &UIManager::ShowTilang);
    GameManager::OnEmptyFuelStart.Subscribe(this, &UIManager::ShowEmptyFuel);
    GameManager::OnTrafficStuck.Subscribe(this, &UIManager::ShowAIRemoval);
    GameManager::OnTrafficEnd.Subscribe(this, &UIManager::HideAIRemoval);
    GameManager::OnTollPaymentStart.Subscribe(this, &UIManager::ShowTollPayment);
    engine::VehicleCamera::OnCabinView.Subscribe(this, &UIManager::ShowCabin);
    engine::VehicleCamera::OnTopView.Subscribe(this, &UIManager::ShowTop);
    // ShowGearHint does nothing while the hint is unchanged, so the remembered hint and the panel
    // are reset together; a stale pointer would keep the same hint hidden after the HUD is enabled
    // again.
    shownHint_ = nullptr;
    if (gearHintGO) gearHintGO->SetActive(false);
    // What the platform and the dashboard tell the HUD.
    engine::InputSystem::OnTouchControlsShown.Subscribe(this, &UIManager::ShowTouchControls);
    engine::Application::OnFocusChanged.Subscribe(this, &UIManager::FocusChanged);
    // The lambda drops the lever's value, which ReverseGearIcon does not take. Each raise flips
    // the icon, whatever the value, so a second subscription would flip it straight back.
    engine::GearLever::OnValueChanged.Subscribe(this, [](float) { ReverseGearIcon(); });
    // The wheel itself is the subscriber, so OnDisable has to name the wheel, not the HUD, to take
    // it off.
    if (steeringWheel) OnReverse.Subscribe(steeringWheel.Get(), &engine::SteeringWheelControl::SetMirrored);
    if (const engine::InputSystem* input = engine::Input::System())
        ShowTouchControls(input->TouchControlsShown());
    // A resumed drive seats its passengers before the HUD wakes.
    UpdatePassengerLabel();
    // The HUD wakes when the bus is placed, after the rig took its first view.
    if (const engine::VehicleCamera* rig = Rig()) {
        if (rig->IsCabinView())
            ShowCabin();
        else
            ShowTop();
    }
}

void UIManager::OnDisable() {
    GameManager::OnTripEnd.Unsubscribe(this, &UIManager::ShowResult);
    GameManager::OnTilangStart.Unsubscribe(this, &UIManager::ShowTilang);
    GameManager::OnEmptyFuelStart.Unsubscribe(this, &UIManager::ShowEmptyFuel);
    GameManager::OnTrafficStuck.Unsubscribe(this, &UIManager::ShowAIRemoval);
    GameManager::OnTrafficEnd.Unsubscribe(this, &UIManager::HideAIRemoval);
    GameManager::OnTollPaymentStart.Unsubscribe(this, &UIManager::ShowTollPayment);
    engine::VehicleCamera::OnCabinView.Unsubscribe(this, &UIManager::ShowCabin);
    engine::VehicleCamera::OnTopView.Unsubscribe(this, &UIManager::ShowTop);
    engine::InputSystem::OnTouchControlsShown.Unsubscribe(this, &UIManager::ShowTouchControls);
    engine::Application::OnFocusChanged.Unsubscribe(this, &UIManager::FocusChanged);
    // A lambda cannot be named again, so this one is removed by its owner alone.
    engine::GearLever::OnValueChanged.Unsubscribe(this);
    if (steeringWheel) OnReverse.Unsubscribe(steeringWheel.Get(), &engine::SteeringWheelControl::SetMirrored);
}

void UIManager::OnUpdate() {
    // The keyboard's and the pad's engine switch works the vehicle directly;
    // the button's picture follows it as it follows a tap.
    if (engine::Input::GetKeyDown(engine::PlayerVehicleInput::ENGINE_KEY) ||
        engine::Input::GetGamepadButtonDown(engine::eGamepadButton::Start))
        TogglePowerButton();
    const engine::VehicleController* v = BusElementAssistant::Vehicle();
    if (!v) return;
    // Labels are laid out again only when their text changes.
    const int speed = static_cast<int>(std::lround(v->speed));
    // The rounded speed is compared: 41.6 and 42.3 both give 42, so the label stays untouched. The
    // value is remembered only when there is a label to write it to.
    if (speed != shownSpeed_ && speedLabel) {
        shownSpeed_ = speed;
        speedLabel->text = std::to_string(speed);
    }
    const std::string gear = v->GearLabel();
    if (gear != shownGear_ && gearLabel) {
        shownGear_ = gear;
        gearLabel->text = gear;
    }
    ShowGearHint(*v);
}

// Hints are compared by address, which works because a hint is either null or one of the two class
// constants. When the wait ends the panel hides and the label keeps its old text.
void UIManager::ShowGearHint(const engine::VehicleController& vehicle) {
    const char* hint = nullptr;
    if (vehicle.DirectionPending()) hint = vehicle.direction < 0 ? REVERSE_HINT : DRIVE_HINT;
    if (hint == shownHint_) return;
    shownHint_ = hint;
    if (gearHintLabel && hint) gearHintLabel->text = hint;
    if (gearHintGO) gearHintGO->SetActive(hint != nullptr);
}
