#include "game/HumanNPC/PassengerBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/UIManager.h"

void PassengerBehaviour::GetOffBus() {
    target = dynamic_cast<PassengerWaypoint*>(BusElementAssistant::Stair(2));
    isDrop = true;
    speed = stairSpeed;
    isWalk = true;
    seated_ = false;
    UIManager::OnContinue.Subscribe(this, &PassengerBehaviour::RecyclePassenger);
}

bool PassengerBehaviour::SitOnBus() {
    engine::SceneObject* seat = BusElementAssistant::Chair();
    if (!seat) {
        engine::Log::Warning("no free seat for \"", Owner().Name(), "\": stays standing");
        return false;
    }
    engine::Transform& me = GetTransform();
    const engine::Transform& place = seat->GetTransform();
    me.SetPosition(place.Position());
    me.SetRotation(engine::Math::LookRotation(place.Forward(), engine::Math::UP));
    Owner().SetParent(seat, true);
    isWalk = false;
    seated_ = true;
    return true;
}

void PassengerBehaviour::RecyclePassenger() {
    // Closing the trip result reaches a passenger that is walking out twice
    // (through the bus and through its own subscription): once parked it
    // must not be parked again.
    if (!Owner().ActiveInHierarchy()) return;
    ObjectPool::Recycle(this);
}

void PassengerBehaviour::OnDisable() {
    UIManager::OnContinue.Unsubscribe(this, &PassengerBehaviour::RecyclePassenger);
    seated_ = false;
}
