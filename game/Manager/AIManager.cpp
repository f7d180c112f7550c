#include "game/Manager/AIManager.h"

#include "engine/core/Random.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/PassengerBehaviour.h"

Prefab<PassengerBehaviour> AIManager::Passenger() {
    const AIManager* manager = _Instance.Get();
    if (!manager || manager->passengers.empty()) return {};
    const int index = engine::Random::Range(0, static_cast<int>(manager->passengers.size()));
    return manager->passengers[static_cast<std::size_t>(index)];
}

void AIManager::OnStart() {
    for (const auto& passenger : passengers)
        ObjectPool::CreatePool(passenger);
}
