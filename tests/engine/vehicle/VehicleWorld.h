#pragma once
// A small real world for vehicle tests: an engine with input and physics,
// a scene, and flat ground.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/PlayerVehicleInput.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinition.h"

#include <gtest/gtest.h>

#include <functional>

namespace vehicletest {

class VehicleWorld : public ::testing::Test {
protected:
    static constexpr float STEP = 0.02f;

    VehicleWorld() {
        engine::DashboardInput::Clear();
        input = &engine.AddSystem<engine::InputSystem>();
        engine.AddSystem<engine::PhysicsWorld>();
        engine.Scenes().Register("VehicleTest", [](engine::SceneBuild&) {});
        engine.Scenes().Load("VehicleTest");
        engine::SceneObject* ground = engine::SceneObject::Create("Ground");
        ground->AddComponent<engine::BoxCollider>()->SetSize({600.f, 1.f, 600.f});
        ground->GetTransform().SetPosition({0.f, -0.5f, 0.f});
    }
    ~VehicleWorld() override { engine::DashboardInput::Clear(); }

    // A bus standing on the ground at the origin, heading +z, settled. Its
    // inputs are the test's to set.
    engine::VehicleController* MakeBus(const engine::Vector3& at = {0.f, 0.f, 0.f}, float yaw = 0.f) {
        engine::SceneObject* bus = engine::VehicleDefinition::Bus().Build("Bus", at, yaw);
        auto* controller = bus->GetComponent<engine::VehicleController>();
        Run(0.5f);
        return controller;
    }
    // The same bus driven by the player's devices.
    engine::VehicleController* MakePlayerBus() {
        engine::VehicleController* bus = MakeBus();
        playerInput = bus->Owner().AddComponent<engine::PlayerVehicleInput>();
        return bus;
    }
    void Run(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += STEP)
            engine.Frame(STEP);
    }
    static float Travelled(const engine::VehicleController& vehicle, const engine::Vector3& from) {
        return engine::Math::Distance(vehicle.GetTransform().Position(), from);
    }
    // Steps until `done` or `limit` seconds; returns the seconds taken (limit when never).
    float RunUntil(const std::function<bool()>& done, float limit) {
        float t = 0.f;
        while (t < limit && !done()) {
            engine.Frame(STEP);
            t += STEP;
        }
        return t;
    }

    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    engine::PlayerVehicleInput* playerInput = nullptr;
};

} // namespace vehicletest
