#include "game/EnvironmentElement/TollGate.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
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
    isProcess = true;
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
    else
        hasPassed = true;
}

void TollGate::CheckingGate() {
    if (!playerExit) return;
    GameManager::OnTollPaymentEnd.Unsubscribe(this, &TollGate::OpenGate);
    playerExit = false;
    hasPassed = true;
}

void TollGate::OpenGate() {
    StopGate::OpenGate();
    // The brake is left as it is: the player's pedals take it over again.
    if (engine::VehicleController* vehicle = BusElementAssistant::Vehicle()) {
        vehicle->canControl = true;
        vehicle->throttleCut = false;
    }
    if (engine::Animator* arm = plang.Get()) {
        arm->SetFloat(ARM_SPEED, 1.f);
        arm->Play(ARM_STATE, 0, ARM_OPEN_FROM);
    }
}

void TollGate::CloseGate() {
    StopGate::CloseGate();
    if (engine::Animator* arm = plang.Get()) {
        arm->SetFloat(ARM_SPEED, -1.f);
        arm->Play(ARM_STATE, 0, 1.f);
    }
}

void TollGate::OnDisable() {
    GameManager::OnTollPaymentEnd.Unsubscribe(this, &TollGate::OpenGate);
}
