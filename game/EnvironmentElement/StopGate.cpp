/*
 * Drives a barrier from the physics step: OnFixedUpdate casts the rays and reports to the virtual
 * hooks, while OpenGate and CloseGate move the barrier between two positions taken in OnCreate. A
 * hook answers through hasPassed, so a subclass can decide when the barrier drops without moving
 * it itself.
 */
#include "game/EnvironmentElement/StopGate.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

StopGate::StopGate() {
    RegisterOperation("Reset", &StopGate::Reset);
}

void StopGate::OnCreate() {
    // The barrier must stand closed when this runs: found at y = 1, it opens to y = 6.
    if (engine::SceneObject* g = gate.Get()) closePos = g->GetTransform().Position();
    openPos = closePos + engine::Vector3(0.f, OPEN_LIFT, 0.f);
}

void StopGate::Reset() {
    CloseGate();
}

void StopGate::OnFixedUpdate() {
    if (isProcess) return;
    engine::SceneObject* origin = pivot.Get();
    engine::SceneObject* barrier = gate.Get();
    if (!origin || !barrier) return;
    const engine::Transform& p = origin->GetTransform();
    const engine::Vector3 o = p.Position();
    engine::RayHit hit;
    if (isOpen) {
        hasPassed = false;
        const engine::Vector3 down = -p.Up();
        const engine::Transform& g = barrier->GetTransform();
        // With the defaults and an upright pivot, 10 m at 45 degrees reaches about 7.1 m along the
        // lane and 7.1 m down.
        const engine::Vector3 ray1 = engine::Math::AngleAxis(openRayDegree1, g.Right()) * down;
        if (engine::Physics::Raycast(o, ray1, hit, openRayLength, vehicleLayers)) {
            const engine::Vector3 ray2 = engine::Math::AngleAxis(openRayDegree2, g.Forward()) * down;
            // A long vehicle can be in ray 1 while its tail still blocks ray 2; dropping on ray 1
            // alone would bring the barrier down on it.
            if (!engine::Physics::Raycast(o, ray2, openRayLength, vehicleLayers)) ClosingGate(hit);
        } else {
            CheckingGate();
        }
        if (hasPassed) CloseGate();
    } else if (engine::Physics::Raycast(o, -p.Forward(), hit, closeRayLength, vehicleLayers)) {
        ProcessGate(hit);
    }
}

void StopGate::ProcessGate(const engine::RayHit& /*hit*/) {
    isProcess = true;
    // OpenGate is virtual, so the timer runs a subclass's version where there is one.
    Invoke(&StopGate::OpenGate, engine::Random::Range(closeDurationMin, closeDurationMax));
}

void StopGate::ClosingGate(const engine::RayHit& /*hit*/) {
    hasPassed = true;
}

void StopGate::CheckingGate() {}

void StopGate::OpenGate() {
    isOpen = true;
    isProcess = false;
    if (engine::SceneObject* g = gate.Get()) g->GetTransform().SetPosition(openPos);
}

void StopGate::CloseGate() {
    isOpen = false;
    isProcess = false;
    if (engine::SceneObject* g = gate.Get()) g->GetTransform().SetPosition(closePos);
}

engine::SceneObject* StopGate::HitObject(const engine::RayHit& hit) {
    if (hit.rigidBody) return &hit.rigidBody->Owner();
    return hit.object;
}
