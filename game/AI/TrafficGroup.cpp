/*
 * Wakes the listed vehicles once; emptying the list makes a second Release do nothing.
 */
#include "game/AI/TrafficGroup.h"

#include "engine/core/SceneObject.h"
#include "game/AI/SimpleAI.h"

TrafficGroup::TrafficGroup() {
    RegisterOperation("Release", &TrafficGroup::Release);
}

void TrafficGroup::Release() {
    for (const auto& ref : vehicles) {
        engine::SceneObject* vehicle = ref.Get();
        if (!vehicle) continue;
        vehicle->SetActive(true);
        SimpleAI* mover = vehicle->GetComponent<SimpleAI>();
        if (mover && moverLife > 0.f) {
            // The recycle queued by the mover's OnEnable would otherwise fire at 20 seconds,
            // before the default 45.
            mover->CancelRecycle();
            mover->StartRecycle(moverLife);
        }
    }
    vehicles.clear();
}
