/*
 * Links a pump zone to the HUD's engine button and the fuel panel. Entering adds EnginePressed to
 * the button, and leaving clears the button's listeners and the warning. In between,
 * SpeedBelowThreshold checks the side and shows the warning, while a press that leaves the engine
 * not starting raises OnEngineOff and opens the panel.
 */
#include "game/CheckSpeed/PomBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/CheckSpeed/KerbSide.h"
#include "game/Essentials/PlayerDetector.h"
#include "game/Manager/SPBUManager.h"

void PomBehaviour::OnEnable() {
    forward = GetTransform().TransformDirection(engine::Vector3(0.f, -1.f, 0.f));
}

void PomBehaviour::OnTriggerEnter(engine::Collider& other) {
    // Other traffic is turned away before the base class sees it, so the speed check runs for the
    // player's collider alone.
    if (!other.Owner().CompareTag(PlayerDetector::PLAYER_TAG)) return;
    engine::Log::Info(other.Owner().Name(), " ", other.Owner().Tag());
    TriggerCheckSpeed::OnTriggerEnter(other);
    // Listening begins on entry, so a press counts even before the gear and side test has shown
    // the warning.
    if (engine::Button* button = SPBUManager::EngineButton())
        button->onClick.AddListener(this, &PomBehaviour::EnginePressed);
    else
        engine::Log::Warning("pump \"", Owner().Name(), "\": no engine button to listen to");
}

void PomBehaviour::OnTriggerExit(engine::Collider& other) {
    if (!other.Owner().CompareTag(PlayerDetector::PLAYER_TAG)) return;
    TriggerCheckSpeed::OnTriggerExit(other);
    if (engine::Button* button = SPBUManager::EngineButton()) button->onClick.RemoveAllListeners();
    SPBUManager::ShowWarning(false);
}

void PomBehaviour::EnginePressed() {
    // The HUD's own listener has already run: a press that switched the
    // engine off leaves it not starting; one that starts it leaves it cranking.
    const engine::VehicleController* vehicle = BusElementAssistant::Vehicle();
    // Without a vehicle there is no engine state to judge, so the press is ignored.
    if (!vehicle || vehicle->engineStarting) return;
    engine::Log::Info("masuk nih");
    OnEngineOff.Invoke();
    SPBUManager::ShowAmount();
    // The request has been met, so the warning goes as the panel opens.
    SPBUManager::ShowWarning(false);
}

void PomBehaviour::SpeedBelowThreshold() {
    engine::Log::Info("masuk pom");
    const engine::VehicleController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle) return;
    const engine::Vector3 busForward =
        vehicle->Owner().GetTransform().TransformDirection(engine::Vector3(0.f, 0.f, 1.f));
    // A bus on the wrong side gets neither the warning nor OnBusStop, though its engine button
    // still carries the listener.
    if (!KerbSide::RightOfBus(busForward, forward)) {
        engine::Log::Info("wrong side");
        return;
    }
    SPBUManager::ShowWarning(true);
    OnBusStop.Invoke();
}
