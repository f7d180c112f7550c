/*
 * Turns a red-light crossing into a ticket, one class serving both ends of the bus through
 * `isEnter`. The two detectors communicate only through GameManager's `masukTilangArea`: one sets
 * it on entry, the other reads it on exit, takes the controls away and schedules Tilang.
 */
#include "game/Manager/TilangDetector.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/GameManager.h"

namespace {

// The spot's up axis, not its forward one, gives the heading; without a spot the caller's value
// stands.
engine::Vector3 UpOf(const engine::SceneObject* spot, const engine::Vector3& otherwise) {
    return spot ? spot->GetTransform().Up() : otherwise;
}

} // namespace

TilangDetector::TilangDetector() {
    RegisterOperation("Tilang", &TilangDetector::Tilang);
}

void TilangDetector::OnCreate() {
    forward = UpOf(tilangSpot.Get(), forward);
}

void TilangDetector::OnDisable() {
    // An exit detector does not set this flag itself, so disabling one leaves the shared note
    // alone.
    if (!canChangeStatus) return;
    canChangeStatus = false;
    GameManager::masukTilangArea = false;
}

void TilangDetector::OnTriggerEnter(engine::Collider& other) {
    if (!isEnter) return;
    // The base class handles every collider that enters, before the lamp tag narrows them down.
    PlayerDetector::OnTriggerEnter(other);
    if (!other.Owner().CompareTag(LAMP_TAG)) return;
    canChangeStatus = true;
    GameManager::masukTilangArea = true;
    engine::Log::Info("register player");
}

void TilangDetector::OnTriggerExit(engine::Collider& other) {
    if (isEnter) return;
    PlayerDetector::OnTriggerExit(other);
    if (!other.Owner().CompareTag(LAMP_TAG) || !GameManager::masukTilangArea) return;
    if (engine::VehicleController* vehicle = BusElementAssistant::Vehicle()) {
        // Full brake, no throttle and no control together keep the player from driving off during
        // the wait.
        vehicle->brakeInput = 1.f;
        vehicle->throttleCut = true;
        vehicle->canControl = false;
    }
    engine::SoundToolkit::Play(WHISTLE);
    Invoke(&TilangDetector::Tilang, STOP_TIME);
}

void TilangDetector::Tilang() {
    engine::VehicleController* vehicle = BusElementAssistant::Vehicle();
    const engine::SceneObject* spot = tilangSpot.Get();
    if (vehicle && spot) {
        // The spot rides with the bus: its heading is read now, not as it
        // was when the bus was built.
        forward = UpOf(spot, forward);
        vehicle->Owner().GetTransform().SetPositionAndRotation(spot->GetTransform().Position(),
                                                               engine::Math::LookRotation(forward));
        // Hands the new pose to physics at once, so queries before the next step do not find the
        // bus at its old place.
        engine::Physics::SyncTransforms();
    } else {
        engine::Log::Warning("ticket without a bus or a ticket spot: the bus stays where it is");
    }
    // Reached on both branches: the ticket starts even when the bus could not be moved.
    GameManager::StartTilang();
}
