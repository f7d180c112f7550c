#include "game/Manager/MapManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/SpawnPoint.h"
#include "game/Essentials/Map.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"

#include <algorithm>
#include <cmath>

std::string MapManager::StartMap() {
    const MapManager* manager = _Instance.Get();
    return manager ? manager->startMap : std::string();
}

std::string MapManager::DriveRefusal() {
    const MapManager* manager = _Instance.Get();
    return manager ? manager->refusal : std::string();
}

void MapManager::OnCreate() {
    _Instance = this;
}

void MapManager::OnEnable() {
    if (!loadMap) return;
    startMap = EasySaveManager::StartCity();
    AddScene(startMap, true);
}

void MapManager::OnDisable() {
    loadedMap.clear();
}

void MapManager::AddScene(const std::string& name, bool isStart) {
    MapManager* manager = _Instance.Get();
    if (!manager) {
        engine::Log::Warning("no city loader to load \"", name, "\"");
        return;
    }
    manager->Add(name, isStart);
}

void MapManager::Add(const std::string& name, bool isStart) {
    start = isStart;
    if (std::find(loadedMap.begin(), loadedMap.end(), name) != loadedMap.end()) return;
    loadedMap.push_back(name);
    lastMap = targetMap.empty() ? startMap : targetMap;
    targetMap = name;
    StartRoutine(LoadRoutine());
}

engine::Routine MapManager::LoadRoutine() {
    // A name the game does not have is handed on unchecked; the scene
    // manager reports it and there is nothing to wait for.
    const std::string loading = targetMap; // another load may change targetMap meanwhile
    asyncOP = engine::Engine::Current().Scenes().LoadAsync(loading, engine::eLoadSceneMode::Additive);
    if (!asyncOP) co_return;
    co_await engine::WaitFor(asyncOP);
    if (const std::string fault = LoadedFault(loading); !fault.empty()) {
        if (start) {
            // Nothing would place the bus: say why, once, instead of
            // leaving the player waiting on an empty road.
            refusal = fault;
            engine::Log::Error("the drive cannot start: ", fault);
            co_return;
        }
        engine::Log::Error(fault);
    }
    if (start && EasySaveManager::HasLastPosition()) {
        // The city's own objects are all enabled by the end of this frame.
        co_await engine::EndOfFrame();
        BusElementAssistant::ContinueLastSession();
    }
}

std::string MapManager::LoadedFault(const std::string& name) {
    const engine::Scene* scene = engine::Engine::Current().Scenes().GetSceneByName(name);
    const Map* map = scene ? scene->FindComponent<Map>(true) : nullptr;
    return map ? map->fault : std::string();
}

void MapManager::RemoveScene(const std::string& name) {
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->Scenes().UnloadAsync(name);
    auto it = std::find(loadedMap.begin(), loadedMap.end(), name);
    if (it != loadedMap.end()) loadedMap.erase(it);
}

void MapManager::MoveBusPosition() {
    if (derekCount <= 0) {
        // The interstitial advert belongs to the advert module, which has none yet.
        engine::Log::Info("Show Interstitial");
    } else {
        --derekCount;
    }
    engine::VehicleController* vehicle = BusElementAssistant::Vehicle();
    if (!vehicle) {
        engine::Log::Warning("no bus to tow back");
        return;
    }
    engine::Vector3 position;
    engine::Quaternion rotation;
    TowTarget(position, rotation);
    engine::SceneObject& bus = vehicle->Owner();
    if (auto* body = bus.GetComponent<engine::RigidBody>()) {
        body->SetPose(position, rotation);
        body->SetVelocity(engine::Vector3(0.f));
        body->SetAngularVelocity(engine::Vector3(0.f));
    } else {
        bus.GetTransform().SetPositionAndRotation(position, rotation);
    }
    engine::Physics::SyncTransforms();
    // Standing again, in the lowest gear, wheels straight; the camera starts
    // afresh behind it instead of sweeping across the city.
    vehicle->ResetInputs();
    // The traffic it left behind goes too: none of it is where the bus now is.
    if (AIManager* traffic = AIManager::_Instance.Get()) traffic->Recycle();
    if (const BusElementAssistant* assistant = BusElementAssistant::_Instance.Get();
        assistant && assistant->cam)
        assistant->cam->ResetCamera();
}

void MapManager::TowTarget(engine::Vector3& position, engine::Quaternion& rotation) const {
    // The last checkpoint's pose, when it is one the bus can stand on.
    if (EasySaveManager::HasLastPosition()) {
        position = EasySaveManager::LastPosition();
        rotation = EasySaveManager::LastRotation();
        const float length = glm::length(rotation);
        rotation = std::isfinite(length) && length > 1e-4f ? rotation / length : engine::Math::Identity();
        return;
    }
    // No checkpoint passed yet this drive: back where it began. The origin
    // may well be inside a building or off the map.
    if (engine::Engine* engine = engine::Engine::TryCurrent()) {
        for (const SpawnPoint* point : engine->Scenes().FindObjectsOfType<SpawnPoint>(true)) {
            if (point->location != startMap) continue;
            position = point->GetTransform().Position();
            rotation = point->GetTransform().Rotation();
            return;
        }
    }
    engine::Log::Warning("no checkpoint and no start point to tow the bus to: towing it to the origin");
    position = engine::Vector3(0.f);
    rotation = engine::Math::Identity();
}
