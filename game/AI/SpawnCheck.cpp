#include "game/AI/SpawnCheck.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/Waypoint.h"
#include "game/Manager/AIManager.h"

void SpawnCheck::OnEnable() {
    // Switching on a probe that is on already does not come here: a pending
    // placement runs on and uses the latest waypoint.
    Invoke(&SpawnCheck::Place, PLACE_DELAY);
}

void SpawnCheck::OnTriggerEnter(engine::Collider& other) {
    // Only something solid takes the place: the volumes that ride with the
    // bus (the spawner's own among them) pass through.
    if (other.IsTrigger()) return;
    CancelInvoke(&SpawnCheck::Place);
    Owner().SetActive(false);
}

void SpawnCheck::Place() {
    if (Waypoint* wp = waypoint.Get())
        if (AIWheelDrive* car = AIManager::AI()) {
            const engine::Vector3 at = wp->GetTransform().Position() + engine::Vector3(0.f, 1.f, 0.f);
            const Waypoint* facing = wp->Next();
            car->Spawn(at, facing ? facing->GetTransform().Position() : at + wp->GetTransform().Forward());
            car->SetWaypoint(wp->Next());
        }
    Owner().SetActive(false);
}
