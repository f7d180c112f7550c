/*
 * Populate starts a routine that takes cars from the registry one by one and sends each from the
 * spawn waypoint toward the node after it.
 */
#include "game/AI/CrowdArea.h"

#include "engine/core/SceneObject.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/Waypoint.h"
#include "game/Manager/AIManager.h"

CrowdArea::CrowdArea() {
    RegisterOperation("Populate", &CrowdArea::Populate);
}

void CrowdArea::Populate() {
    StartRoutine(Trickle());
}

engine::Routine CrowdArea::Trickle() {
    for (int i = 0; i < totalAI; ++i) {
        const Waypoint* from = spawnPoint.Get();
        if (!from) co_return;
        if (AIWheelDrive* car = AIManager::AI()) {
            const engine::Transform& at = from->GetTransform();
            // Spawn wants a point to face, not a direction, hence the position plus forward.
            car->Spawn(at.Position(), at.Position() + at.Forward());
            car->SetWaypoint(from->Next());
        }
        co_await engine::WaitForSeconds(RELEASE_GAP);
    }
}
