/*
 * Copies the live state of the player's bus, read through BusElementAssistant, into the save store
 * each time the volume is entered.
 */
#include "game/EnvironmentElement/CheckPoint.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"

void CheckPoint::OnTriggerEnter(engine::Collider& other) {
    PlayerDetector::OnTriggerEnter(other);
    // The pose is taken from the bus and not from `other`, so whichever collider enters, the bus's
    // own place is stored.
    SaveLocation();
}

void CheckPoint::SaveLocation() {
    engine::VehicleController* vehicle = BusElementAssistant::Vehicle();
    // Tested before the group is opened, so without a bus the previous checkpoint stays as it was.
    if (!vehicle) {
        engine::Log::Warning("checkpoint \"", Owner().Name(), "\": no bus to save");
        return;
    }
    const engine::Transform& bus = vehicle->Owner().GetTransform();
    // One snapshot: a kill halfway must not leave this checkpoint's pose
    // with another one's distance, fuel and passengers.
    engine::SaveGroup group;
    // The group closes when the function returns; a value added to the snapshot must be written
    // before that, or it could land without the rest.
    EasySaveManager::SetLastPosition(bus.Position());
    EasySaveManager::SetLastRotation(bus.Rotation());
    engine::SaveStore::SaveFloat(EasySaveManager::LAST_DISTANCE, BusElementAssistant::Distance());
    EasySaveManager::SetFuel(BusElementAssistant::Fuel());
    engine::SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, BusElementAssistant::TotalPassenger());
    engine::SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, BusElementAssistant::BimbaroCount());
    EasySaveManager::SetLastMap(map);
}
