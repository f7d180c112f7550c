#pragma once
// A small road for the traffic's tests: the drive fixture with physics, the
// game's layers, flat ground, an AI registry whose one ordinary car is the
// traffic's small saloon on wheel colliders, and straight waypoint lanes
// to put things on.

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/AIBrakeZone.h"
#include "engine/vehicle/VehicleDefinition.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/Waypoint.h"
#include "game/Essentials/GameLayers.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/AIManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <string>
#include <vector>

namespace gametest {

class TrafficWorld : public DriveFixture {
protected:
    TrafficWorld() {
        engine.AddSystem<engine::PhysicsWorld>();
        GameLayers::Define();
        engine::SceneObject* ground = engine::SceneObject::Create("Ground");
        ground->SetLayer(GameLayers::ROAD);
        ground->AddComponent<engine::BoxCollider>()->SetSize({800.f, 1.f, 800.f});
        ground->GetTransform().SetPosition({0.f, -0.5f, 0.f});
        engine::SceneObject* o = engine::SceneObject::Create("AIManager");
        o->SetActive(false);
        registry = o->AddComponent<AIManager>();
        // Two rare slots and one car: every draw that is not rare is the car.
        for (int i = 0; i < 3; ++i)
            registry->ais.emplace_back("Car " + std::to_string(i), [] { return BuildCar(); });
        registry->maxAI = 20;
        o->SetActive(true);
        Run(FRAME);
    }
    ~TrafficWorld() override { AIManager::ResignAIRemoval(); }

    // The traffic's saloon as a prefab would make it, at the origin.
    static AIWheelDrive* BuildCar() {
        const engine::VehicleDefinition kind = engine::VehicleDefinition::Car();
        engine::SceneObject* car = kind.Build("Car", {0.f, 0.f, 0.f});
        car->SetLayerRecursively(GameLayers::TRAFFIC);
        engine::SceneObject* sensor = engine::SceneObject::Create("Sensor", car);
        sensor->GetTransform().SetLocalPosition({0.f, 0.6f, kind.bodySize.z * 0.5f + 0.1f});
        auto* drive = car->AddComponent<AIWheelDrive>();
        drive->sensor = sensor;
        drive->maxSpeed = 40.f;
        drive->longRayLength = 16.f;
        drive->obstacleLayer =
            engine::Layers::Bit(GameLayers::TRAFFIC) | engine::Layers::Bit(GameLayers::PLAYER);
        return drive;
    }

    // Waypoints every `spacing` metres from `from` along `direction`, each
    // leading to the next; the last leads nowhere.
    std::vector<Waypoint*> Lane(const engine::Vector3& from, const engine::Vector3& direction, int count,
                                float spacing = 12.f) {
        std::vector<Waypoint*> nodes;
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* o = engine::SceneObject::Create("Node " + std::to_string(nodes.size()));
            o->GetTransform().SetPosition(from + direction * (spacing * static_cast<float>(i)));
            o->GetTransform().SetForward(direction);
            nodes.push_back(o->AddComponent<Waypoint>());
            if (i > 0) nodes[static_cast<std::size_t>(i - 1)]->nextTargets.emplace_back(nodes.back());
        }
        return nodes;
    }

    // A solid block standing on the ground (a parked van, a wall).
    engine::SceneObject* Block(const engine::Vector3& at, const engine::Vector3& size,
                               int layer = GameLayers::TRAFFIC, float yaw = 0.f) {
        engine::SceneObject* o = engine::SceneObject::Create("Block");
        o->SetLayer(layer);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        o->GetTransform().SetPosition(at + engine::Vector3(0.f, size.y * 0.5f, 0.f));
        o->GetTransform().SetEulerAngles({0.f, yaw, 0.f});
        engine::Physics::SyncTransforms();
        return o;
    }

    // A brake zone across the road at `z`: a trigger volume with its marker.
    engine::AIBrakeZone* BrakeZone(float z, float targetSpeed, float depth = 6.f) {
        engine::SceneObject* o = engine::SceneObject::Create("Red phase");
        o->SetLayer(GameLayers::TRAFFIC);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({12.f, 3.f, depth});
        box->SetTrigger(true);
        o->GetTransform().SetPosition({0.f, 1.5f, z});
        auto* zone = o->AddComponent<engine::AIBrakeZone>();
        zone->targetSpeed = targetSpeed;
        return zone;
    }

    // A budgeted car put on the first node of a lane, heading for the second.
    AIWheelDrive* CarOn(const std::vector<Waypoint*>& lane) {
        AIWheelDrive* car = AIManager::AI();
        if (!car) return nullptr;
        const engine::Vector3 at = lane[0]->GetTransform().Position();
        car->Spawn(at + engine::Vector3(0.f, 0.5f, 0.f), lane[1]->GetTransform().Position());
        car->SetWaypoint(lane[1]);
        return car;
    }

    // A thin post whose face meets the ray from `origin` at `degrees`
    // (positive right of +z) square on, `distance` metres out.
    engine::SceneObject* PostOnRay(const engine::Vector3& origin, float degrees, float distance,
                                   bool trigger = false) {
        constexpr float DEPTH = 0.4f;
        const engine::Vector3 dir =
            engine::Math::AngleAxis(degrees, engine::Math::UP) * engine::Vector3(0, 0, 1);
        const engine::Vector3 centre = origin + dir * (distance + DEPTH * 0.5f);
        engine::SceneObject* post =
            Block({centre.x, 0.f, centre.z}, {0.4f, 3.f, DEPTH}, GameLayers::TRAFFIC, degrees);
        if (trigger) post->GetComponent<engine::BoxCollider>()->SetTrigger(true);
        engine::Physics::SyncTransforms();
        return post;
    }

    static float Z(const engine::Component* c) { return c->GetTransform().Position().z; }
    static float Z(const engine::SceneObject* o) { return o->GetTransform().Position().z; }
    static float X(const engine::Component* c) { return c->GetTransform().Position().x; }

    AIManager* registry = nullptr;
};

} // namespace gametest
