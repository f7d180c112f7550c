/*
 * Places cars one after another in a routine that shares wpBackup, the draw list, with Spawn. Each
 * attempt removes a waypoint from the list, and an empty or occupied one uses up the attempt
 * without a pause.
 */
#include "game/AI/AISpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/Waypoint.h"
#include "game/Manager/AIManager.h"

AISpawner::AISpawner() {
    RegisterOperation("Spawn", &AISpawner::Spawn);
}

void AISpawner::Spawn() {
    wpBackup = wp;
    StartRoutine(Places());
}

engine::Routine AISpawner::Places() {
    const int count = static_cast<int>(wp.size());
    const int n = count > ATTEMPTS ? engine::Random::Range(ATTEMPTS, count) : ATTEMPTS;
    for (int i = 0; i < n && !wp.empty(); ++i) {
        // Refilled when exhausted, so with two waypoints the third attempt draws from both again.
        if (wpBackup.empty()) wpBackup = wp;
        const auto pick =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(wpBackup.size())));
        Waypoint* w = wpBackup[pick].Get();
        wpBackup.erase(wpBackup.begin() + static_cast<std::ptrdiff_t>(pick));
        if (!w) continue;
        const engine::Vector3 at = w->GetTransform().Position();
        if (engine::Physics::CheckSphere(at, FREE_RADIUS, mask, engine::eTriggerQuery::Ignore)) {
            engine::Log::Info("overlap");
            continue;
        }
        if (AIWheelDrive* car = AIManager::AI()) {
            const Waypoint* facing = w->Next();
            // The second argument is a point to face, not an angle; without a next waypoint the
            // car looks along this one's forward axis.
            car->Spawn(at, facing ? facing->GetTransform().Position() : at + w->GetTransform().Forward());
            car->SetWaypoint(w->Next());
        }
        co_await engine::WaitForSeconds(PLACE_GAP);
    }
}
