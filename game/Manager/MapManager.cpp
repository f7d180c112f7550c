#include "game/Manager/MapManager.h"

std::string MapManager::StartMap() {
    const MapManager* manager = _Instance.Get();
    return manager ? manager->startMap : std::string();
}
