#pragma once
// A barrier over a lane that runs north (+z), for the gates' tests: the
// barrier line at z = 0, the rays' pivot 5 m over it pitched 35 degrees up,
// so that the closed barrier's ray looks down the lane at arriving traffic
// and, once it is up, ray 2 looks down just past the line and ray 1 (15
// degrees further) at the exit side. Vehicles are kinematic boxes moved by
// hand, one step at a time, with real physics answering the rays.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/EnvironmentElement/StopGate.h"
#include "game/Essentials/GameLayers.h"
#include "tests/game/Bus/DriveFixture.h"

#include <memory>
#include <string>

namespace gametest {

struct Box {
    float width, height, length;
};
inline constexpr Box CAR{1.8f, 1.5f, 4.5f};
inline constexpr Box COACH{2.5f, 3.4f, 12.f};

class GateFixture : public DriveFixture {
protected:
    GateFixture() {
        engine.AddSystem<engine::PhysicsWorld>();
        GameLayers::Define();
    }

    // The barrier's pieces on a fresh gate of type G.
    template <class G> G* MakeGate() {
        engine::SceneObject* root = engine::SceneObject::Create("Gate");
        root->SetActive(false);
        engine::SceneObject* barrier = engine::SceneObject::Create("Barrier", root);
        barrier->GetTransform().SetPosition({0.f, 1.f, 0.f});
        barrier->AddComponent<engine::BoxCollider>()->SetSize({3.5f, 0.8f, 0.2f});
        engine::SceneObject* pivot = engine::SceneObject::Create("Pivot", root);
        pivot->GetTransform().SetPosition({0.f, 5.f, 0.f});
        pivot->GetTransform().SetEulerAngles({-35.f, 0.f, 0.f});
        G* g = root->AddComponent<G>();
        g->gate = barrier;
        g->pivot = pivot;
        g->vehicleLayers = engine::Layers::Bit(GameLayers::PLAYER) | engine::Layers::Bit(GameLayers::TRAFFIC);
        g->closeRayLength = 8.f;
        g->openRayLength = 10.f;
        g->openRayDegree1 = -15.f;
        g->openRayDegree2 = 0.f;
        root->SetActive(true);
        return g;
    }

    // A kinematic box on `layer` with its front at `front` metres up the lane.
    engine::SceneObject* MakeVehicle(engine::SceneObject* object, Box box, int layer, float front) {
        object->SetLayer(layer);
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->SetSize({box.width, box.height, box.length});
        collider->SetCenter({0.f, box.height * 0.5f, -box.length * 0.5f});
        object->AddComponent<engine::RigidBody>()->SetKinematic(true);
        Place(object, front);
        return object;
    }
    engine::SceneObject* MakeCar(float front) {
        return MakeVehicle(engine::SceneObject::Create("Car"), CAR, GameLayers::TRAFFIC, front);
    }

    static void Place(engine::SceneObject* vehicle, float front) {
        vehicle->GetTransform().SetPosition({0.f, 0.f, front});
    }
    static float Front(const engine::SceneObject* vehicle) { return vehicle->GetTransform().Position().z; }

    static bool Up(const StopGate& g) { return g.gate->GetTransform().Position().y > 3.f; }

    // Steps until `done` holds or `seconds` pass; the seconds it took, or -1.
    template <class F> float StepUntil(F done, float seconds) {
        for (float t = 0.f; t < seconds; t += FRAME) {
            if (done()) return t;
            Run(FRAME);
        }
        return done() ? seconds : -1.f;
    }

    // Drives `vehicle` up the lane `metres` a step until `done` holds; its
    // front then, or nothing when it got `limit` metres past the line first.
    template <class F>
    std::optional<float> DriveUntil(engine::SceneObject* vehicle, float metres, F done, float limit = 40.f) {
        while (Front(vehicle) < limit) {
            Place(vehicle, Front(vehicle) + metres);
            Run(FRAME);
            if (done()) return Front(vehicle);
        }
        return std::nullopt;
    }
};

// The toll booth's arm: the state "Gate", its speed by "multiplier".
inline std::shared_ptr<engine::AnimatorController> ArmController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        c->AddParameter("multiplier", engine::eParameterType::Float, 1.f);
        auto clip = engine::AnimationClip::Create("Gate", false);
        clip->SetLength(1.f);
        c->AddState("Gate", clip).speedParameter = "multiplier";
        return c;
    }();
    return controller;
}

} // namespace gametest
