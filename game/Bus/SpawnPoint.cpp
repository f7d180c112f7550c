/*
 * When enabled, spawns the bus at this object's pose if the map starts at its location and no last
 * position is saved, storing that location first.
 */
#include "game/Bus/SpawnPoint.h"

#include "engine/core/SceneObject.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"

void SpawnPoint::OnEnable() {
    if (MapManager::StartMap() != location || EasySaveManager::HasLastPosition()) return;
    EasySaveManager::SetStart_Location(location);
    const engine::Transform& here = GetTransform();
    BusElementAssistant::SpawnBus(here.Position(), here.Rotation());
}
