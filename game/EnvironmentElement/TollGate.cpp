/*
 * Sorts what the rays meet by layer: other vehicles take StopGate's timed opening, while the
 * player's bus goes through HoldForToll and waits for the hub's payment event. Three flags follow
 * the bus: held while the toll is due, paid once the barrier has opened for it, and exiting once
 * ray 1 sees it clear of ray 2. Its drop comes from CheckingGate, after ray 1 has lost it again.
 */
#include "game/EnvironmentElement/TollGate.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/GameManager.h"

bool TollGate::IsPlayer(const engine::RayHit& hit) {
    const engine::SceneObject* object = HitObject(hit);
    return object && object->Layer() == engine::Layers::FromName(PLAYER_LAYER);
}

void TollGate::ProcessGate(const engine::RayHit& hit) {
    if (!IsPlayer(hit)) {
        StopGate::ProcessGate(hit);
        return;
    }
    HoldForToll();
}

bool TollGate::PlayerArriving() const {
    const engine::SceneObject* origin = pivot.Get();
    if (!origin) return false;
    const engine::Transform& p = origin->GetTransform();
    engine::RayHit hit;
    return engine::Physics::Raycast(p.Position(), -p.Forward(), hit, closeRayLength, vehicleLayers) &&
           IsPlayer(hit);
}

void TollGate::OnFixedUpdate() {
    StopGate::OnFixedUpdate();
    // playerPaid keeps a bus that has paid, but is still within the ray's reach, from being
    // charged again.
    if (isOpen && !isProcess && !playerPaid && PlayerArriving()) HoldForToll();
}

void TollGate::HoldForToll() {
    // Stops the ray casts until OpenGate clears it, so traffic ahead cannot drop an open barrier
    // while the toll is due.
    isProcess = true;
    playerHeld_ = true;
    GameManager::OnTollPaymentEnd.Subscribe(this, &TollGate::OpenGate);
    engine::Log::Info("Add open gate");
    GameManager::StartTollPayment();
    if (engine::VehicleController* vehicle = BusElementAssistant::Vehicle()) {
        vehicle->brakeInput = 1.f;
        vehicle->throttleCut = true;
        vehicle->canControl = false;
    }
}

void TollGate::ClosingGate(const engine::RayHit& hit) {
    if (IsPlayer(hit))
        playerExit = true;
    else if (!playerPaid || !PlayerArriving()) // not in front of the bus that has paid
        hasPassed = true;
}

void TollGate::CheckingGate() {
    // An empty ray 1 proves nothing by itself, as it is also empty before the bus gets there;
    // playerExit tells the two apart.
    if (!playerExit) return;
    GameManager::OnTollPaymentEnd.Unsubscribe(this, &TollGate::OpenGate);
    playerExit = false;
    playerPaid = false;
    hasPassed = true;
}

void TollGate::OpenGate() {
    // Read before the base call sets isOpen: a toll paid under a raised barrier must not play the
    // arm's lift again.
    const bool wasOpen = isOpen;
    StopGate::OpenGate();
    // The timed opening for other traffic also ends here, with playerHeld_ false, and must not
    // mark the bus as paid.
    if (playerHeld_) {
        playerHeld_ = false;
        playerPaid = true;
    }
    // The brake is left as it is: the player's pedals take it over again.
    if (engine::VehicleController* vehicle = BusElementAssistant::Vehicle()) {
        vehicle->canControl = true;
        vehicle->throttleCut = false;
    }
    if (engine::Animator* arm = plang.Get(); arm && !wasOpen) {
        arm->SetFloat(ARM_SPEED, 1.f);
        arm->Play(ARM_STATE, 0, ARM_OPEN_FROM);
    }
}

void TollGate::CloseGate() {
    StopGate::CloseGate();
    playerPaid = false;
    if (engine::Animator* arm = plang.Get()) {
        arm->SetFloat(ARM_SPEED, -1.f);
        arm->Play(ARM_STATE, 0, 1.f);
    }
}

void TollGate::OnDisable() {
    GameManager::OnTollPaymentEnd.Unsubscribe(this, &TollGate::OpenGate);
}
