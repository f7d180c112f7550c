/*
 * Ends the trip when the bus opens its door at a terminal. Entering the zone publishes the meeting
 * point and makes EndTripHere the listener on OnBusStop. SpeedBelowThreshold then turns down a bus
 * that has barely left this terminal or stands on the wrong side; otherwise it shows the door
 * button and hands the event to OnDoorOpen.
 */
#include "game/CheckSpeed/TerminalBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/CheckSpeed/KerbSide.h"
#include "game/Essentials/PlayerDetector.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"

TerminalBehaviour::TerminalBehaviour() {
    RegisterOperation("EndTripHere", &TerminalBehaviour::EndTripHere);
}

void TerminalBehaviour::OnEnable() {
    // The reference here is the local +x axis, where stops and pumps use local -y, so a terminal's
    // zone has to be turned differently.
    forward = GetTransform().TransformDirection(engine::Vector3(1.f, 0.f, 0.f));
    // The marker is hidden at the terminal the trip started from.
    if (engine::SceneObject* marker = instruction.Get())
        marker->SetActive(map != EasySaveManager::Start_Location());
}

void TerminalBehaviour::OnTriggerEnter(engine::Collider& other) {
    TriggerCheckSpeed::OnTriggerEnter(other);
    if (!other.Owner().CompareTag(PlayerDetector::PLAYER_TAG)) return;
    GameManager::terminal = rendevouzPoint.Get();
    // Entering again would otherwise add a second EndTripHere, and one door opening would end the
    // trip twice.
    OnBusStop.RemoveAllListeners();
    OnBusStop.AddListener(this, &TerminalBehaviour::EndTripHere);
}

void TerminalBehaviour::OnTriggerExit(engine::Collider& other) {
    TriggerCheckSpeed::OnTriggerExit(other);
    if (other.Owner().CompareTag(PlayerDetector::PLAYER_TAG)) BusElementAssistant::ToggleDoorButton(false);
}

void TerminalBehaviour::SpeedBelowThreshold() {
    const std::string start = EasySaveManager::Start_Location();
    const float distance = BusElementAssistant::TotalDistance();
    engine::Log::Info(map, " ", start, " ", distance);
    // Both conditions are needed: a different terminal accepts the bus at whatever distance, and
    // the starting one accepts it again once the distance reaches the minimum.
    if (map == start && distance < MIN_SAME_TERMINAL_DISTANCE) {
        engine::Log::Info(SAME_TERMINAL_LOG);
        return;
    }
    const engine::VehicleController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle) return;
    const engine::Vector3 busForward =
        vehicle->Owner().GetTransform().TransformDirection(engine::Vector3(0.f, 0.f, 1.f));
    if (KerbSide::RightOfBus(busForward, forward)) {
        BusElementAssistant::ToggleDoorButton(true);
        BusElementAssistant::OnDoorOpen.Set(*this, OnBusStop);
    } else {
        engine::Log::Info("wrong side");
    }
}

void TerminalBehaviour::EndTripHere() {
    GameManager::EndTrip();
    // Set after EndTrip, so during that call the saved start is still where this trip began;
    // afterwards this terminal is the start of the next one.
    EasySaveManager::SetStart_Location(map);
}
