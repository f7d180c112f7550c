/*
 * Adds and removes one map scene through MapManager, with `removing` telling a bus that turns back
 * from one that arrives afresh.
 */
#include "game/EnvironmentElement/TownDetector.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/Manager/MapManager.h"

void TownDetector::OnCreate() {
    col = GetComponent<engine::BoxCollider>();
}

void TownDetector::LoadMap() {
    // A return after 3 s cancels the removal due at 5 s and adds nothing.
    if (removing) {
        // Back before it went: the section is still there.
        CancelInvoke(&TownDetector::RemoveMap);
        removing = false;
        return;
    }
    MapManager::AddScene(connectionScene, false);
}

void TownDetector::RemovingMap() {
    removing = true;
    Invoke(&TownDetector::RemoveMap, UNLOAD_DELAY);
}

void TownDetector::RemoveMap() {
    MapManager::RemoveScene(connectionScene);
    removing = false;
}
