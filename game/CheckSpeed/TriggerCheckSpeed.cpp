/*
 * Runs a chain of timed gear checks that begins when an object with the player's tag enters; each
 * check either books the next one with Invoke or hands over to the virtual SpeedBelowThreshold and
 * books nothing itself.
 */
#include "game/CheckSpeed/TriggerCheckSpeed.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/PlayerDetector.h"

void TriggerCheckSpeed::OnTriggerEnter(engine::Collider& other) {
    if (!other.Owner().CompareTag(PlayerDetector::PLAYER_TAG)) return;
    isInside = true;
    CheckBusSpeed();
}

void TriggerCheckSpeed::OnTriggerExit(engine::Collider& other) {
    if (other.Owner().CompareTag(PlayerDetector::PLAYER_TAG)) isInside = false;
}

void TriggerCheckSpeed::CheckBusSpeed() {
    engine::VehicleController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle) {
        engine::Log::Warning("\"", Owner().Name(), "\": no bus to check");
        return;
    }
    // With a threshold of 0, gear 1 gives 0 < 1 and counts as driving, while gear 0 or a negative
    // number counts as stopped.
    if (speedThreshold < static_cast<float>(vehicle->currentGear)) {
        if (!isInside) return;
        Invoke(&TriggerCheckSpeed::CheckBusSpeed, checkIteration);
        OnBusDrive.Invoke();
    } else {
        SpeedBelowThreshold();
    }
}

void TriggerCheckSpeed::SpeedBelowThreshold() {
    OnBusStop.Invoke();
}
