/*
 * Hands out traffic vehicles from the object pool, with a cap on how many budgeted ones are out at
 * a time. AI draws a template and enters the vehicle in counted_, OnRecycle takes it out again,
 * and spawnedAI follows the size of that list. GetAI goes through the same SpawnVehicle but leaves
 * the count alone. The static methods reach the scene's registry through _Instance, so until
 * OnCreate has set it they do nothing or return an empty result.
 */
#include "game/Manager/AIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/AI/AIWheelDrive.h"
#include "game/Essentials/AdMobController.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/HumanNPC/PoliceBehaviour.h"
#include "game/Manager/UIManager.h"

#include <algorithm>

// The draw of a budgeted vehicle: above RARE_DRAW out of 100 an ordinary
// car; otherwise one of the two rare ones, entry 1 above BUS_DRAW out of 10.
namespace {
// Range leaves out its upper bound, as the index draw in Passenger relies on, so this draw runs
// from 0 to 99: 11 to 99 gives an ordinary car (89 in 100), 0 to 10 a rare one (11 in 100).
constexpr int RARE_DRAW = 10;
// Drawn from 0 to 9: 6 to 9 picks entry 1 (4 in 10), 0 to 5 picks entry 0 (6 in 10).
constexpr int BUS_DRAW = 5;
} // namespace

AIManager::AIManager() {
    RegisterOperation("Recycle", &AIManager::Recycle);
    RegisterOperation("SetMaxAI", &AIManager::SetMaxAI);
}

void AIManager::OnEnable() {
    UIManager::OnQualitySet.Subscribe(this, &AIManager::SetMaxAI);
}

// The reward handler is put on by AssignAIRemoval rather than OnEnable, yet it must come off here
// too, or an advert ending later would still call into a disabled registry.
void AIManager::OnDisable() {
    UIManager::OnQualitySet.Unsubscribe(this, &AIManager::SetMaxAI);
    AdMobController::rewardAdFinish.Unsubscribe(this, &AIManager::Recycle);
}

void AIManager::OnStart() {
    for (const auto& ai : ais)
        ObjectPool::CreatePool(ai);
    for (const auto& passenger : passengers)
        ObjectPool::CreatePool(passenger);
    if (polisiTilang) ObjectPool::CreatePool(polisiTilang);
}

// Only moves the cap. With 18 vehicles counted and the level set to 0 (cap 10), none is removed;
// AI returns null until the count has fallen below 10.
void AIManager::SetMaxAI(int level) {
    maxAI = level == 0 ? MAX_AI_LOW : level == 1 ? MAX_AI_MEDIUM : MAX_AI_HIGH;
}

AIWheelDrive* AIManager::SpawnVehicle(int index) const {
    // The lists are scene data: a draw past a short list finds nothing to
    // hand out rather than reading beyond it.
    if (index < 0 || index >= static_cast<int>(ais.size()) || !ais[static_cast<std::size_t>(index)]) {
        engine::Log::Warning("AI registry: no vehicle template ", index, " of ", ais.size());
        return nullptr;
    }
    return ObjectPool::Spawn(ais[static_cast<std::size_t>(index)]);
}

void AIManager::ForgetParked() {
    // A counted vehicle that went back to the pool (or away) by some other
    // road than OnRecycle no longer holds a place.
    const std::size_t before = counted_.size();
    std::erase_if(counted_,
                  [](const engine::Ref<AIWheelDrive>& c) { return !c || !c->Owner().ActiveInHierarchy(); });
    // The count is rebuilt from the list rather than decremented, so the two agree again however
    // many entries were dropped.
    if (counted_.size() != before) spawnedAI = static_cast<int>(counted_.size());
}

AIWheelDrive* AIManager::AI() {
    AIManager* manager = _Instance.Get();
    if (!manager) return nullptr;
    // Must come before the cap check, or places still held by parked or destroyed vehicles would
    // block a spawn.
    manager->ForgetParked();
    if (manager->spawnedAI >= manager->maxAI) return nullptr;
    const int count = static_cast<int>(manager->ais.size());
    int index = 0;
    if (engine::Random::Range(0, 100) > RARE_DRAW) {
        if (count <= 2) return nullptr; // no ordinary car to give
        index = engine::Random::Range(2, count);
    } else {
        index = engine::Random::Range(0, 10) > BUS_DRAW ? 1 : 0;
    }
    AIWheelDrive* vehicle = manager->SpawnVehicle(index);
    // A vehicle already listed is not entered again: one vehicle holds one place.
    if (vehicle && !Counted(vehicle)) {
        manager->counted_.emplace_back(vehicle);
        ++manager->spawnedAI;
    }
    return vehicle;
}

AIWheelDrive* AIManager::GetAI(bool bus) {
    const AIManager* manager = _Instance.Get();
    if (!manager) return nullptr;
    const int first = bus ? 1 : 2;
    const int count = static_cast<int>(manager->ais.size());
    if (count <= first) {
        engine::Log::Warning("AI registry: no ", bus ? "bus" : "car", " template to hand out");
        return nullptr;
    }
    // Adds no entry to counted_, so AI's budget is not charged for this vehicle.
    return manager->SpawnVehicle(engine::Random::Range(first, count));
}

Prefab<PassengerBehaviour> AIManager::Passenger() {
    const AIManager* manager = _Instance.Get();
    if (!manager || manager->passengers.empty()) return {};
    const int index = engine::Random::Range(0, static_cast<int>(manager->passengers.size()));
    return manager->passengers[static_cast<std::size_t>(index)];
}

Prefab<PoliceBehaviour> AIManager::Polisi() {
    const AIManager* manager = _Instance.Get();
    return manager ? manager->polisiTilang : Prefab<PoliceBehaviour>();
}

void AIManager::OnRecycle(const engine::Component* vehicle) {
    AIManager* manager = _Instance.Get();
    if (!manager || !vehicle) return;
    auto& counted = manager->counted_;
    const auto it =
        std::find_if(counted.begin(), counted.end(), [vehicle](const engine::Ref<AIWheelDrive>& c) {
            // Compared as base Component pointers. An emptied reference gives null, which cannot
            // match because a null vehicle was turned away above.
            return static_cast<const engine::Component*>(c.Get()) == vehicle;
        });
    // A second recycle of the same vehicle, or one that was not counted, ends here and frees no
    // place.
    if (it == counted.end()) return;
    counted.erase(it);
    manager->spawnedAI = std::max(0, manager->spawnedAI - 1);
}

bool AIManager::Counted(const engine::Component* vehicle) {
    const AIManager* manager = _Instance.Get();
    if (!manager || !vehicle) return false;
    return std::any_of(manager->counted_.begin(), manager->counted_.end(), [vehicle](const auto& c) {
        return static_cast<const engine::Component*>(c.Get()) == vehicle;
    });
}

// The search goes by type and not through counted_, so vehicles from GetAI are parked as well.
void AIManager::Recycle() {
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        for (AIWheelDrive* vehicle : engine->Scenes().FindObjectsOfType<AIWheelDrive>())
            ObjectPool::Recycle(vehicle);
    spawnedAI = 0;
    counted_.clear();
    // One reward clears the traffic once; the next needs a new AssignAIRemoval.
    AdMobController::rewardAdFinish.Unsubscribe(this, &AIManager::Recycle);
}

void AIManager::AssignAIRemoval() {
    if (AIManager* manager = _Instance.Get())
        // The offer is repeated at every speed check; its end must take the
        // handler off for good, so it is on at most once.
        AdMobController::rewardAdFinish.SubscribeSingle(manager, &AIManager::Recycle);
}

void AIManager::ResignAIRemoval() {
    if (AIManager* manager = _Instance.Get())
        AdMobController::rewardAdFinish.Unsubscribe(manager, &AIManager::Recycle);
}
