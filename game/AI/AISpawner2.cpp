/*
 * Fills the crowd points in a single call, with no check for free space and no pause. A point that
 * is gone, or for which no car is obtained, is skipped.
 */
#include "game/AI/AISpawner2.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/CrowdPoint.h"
#include "game/AI/Waypoint.h"
#include "game/Manager/AIManager.h"

AISpawner2::AISpawner2() {
    RegisterOperation("Populate", &AISpawner2::Populate);
}

void AISpawner2::Populate() {
    engine::Log::Info("Populate");
    for (const auto& ref : cp) {
        const CrowdPoint* point = ref.Get();
        if (!point) continue;
        AIWheelDrive* car = AIManager::GetAI(false);
        if (!car) continue;
        Waypoint* target = point->target.Get();
        car->SetWaypoint(target);
        const engine::Vector3 at = point->GetTransform().Position();
        // Without a target the car faces along the point's own forward axis.
        car->Spawn(at, target ? target->GetTransform().Position() : at + point->GetTransform().Forward());
    }
}
