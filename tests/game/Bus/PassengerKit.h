#pragma once
// Passengers for the bus's tests: a prefab of a bare passenger and a
// registry that hands it out, as the drive scene's AI registry does.

#include "engine/core/SceneObject.h"
#include "game/Essentials/Prefab.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/AIManager.h"

namespace gametest {

inline Prefab<PassengerBehaviour> PassengerPrefab() {
    return Prefab<PassengerBehaviour>("Passenger", [] {
        engine::SceneObject* object = engine::SceneObject::Create("Passenger");
        return object->AddComponent<PassengerBehaviour>();
    });
}

inline AIManager* MakeRegistry(const Prefab<PassengerBehaviour>& passenger) {
    engine::SceneObject* object = engine::SceneObject::Create("AIManager");
    AIManager* registry = object->AddComponent<AIManager>();
    registry->passengers.push_back(passenger);
    return registry;
}

} // namespace gametest
