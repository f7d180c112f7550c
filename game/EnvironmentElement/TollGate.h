#pragma once
// A toll booth's barrier. Traffic is let through as at a plain barrier; the
// player's bus (a hit on the "Player" layer) is held, the event hub asks for
// the toll (the HUD's toll dialog), and the barrier lifts only when the hub
// reports the toll paid. The bus driving out under it keeps it up until the
// bus is clear; then it drops. The booth's arm (`plang`) plays its "Gate"
// state forwards as the barrier lifts and backwards as it drops.
//
// The gate listens to OnTollPaymentEnd from the bus's stop until the bus
// has been seen leaving (or the gate is disabled): a bus that backs away
// unseen leaves it listening, and a later toll anywhere opens it again.

#include "game/EnvironmentElement/StopGate.h"

namespace engine {
class Animator;
}

class TollGate : public StopGate {
public:
    static constexpr const char* PLAYER_LAYER = "Player";
    static constexpr const char* ARM_STATE = "Gate";
    static constexpr const char* ARM_SPEED = "multiplier";
    static constexpr float ARM_OPEN_FROM = 0.1f; // normalised time the lift starts at

    engine::Ref<engine::Animator> plang; // the booth's arm
    bool playerExit = false;             // the bus is driving out under the open barrier

    void ClosingGate(const engine::RayHit& hit) override;
    void ProcessGate(const engine::RayHit& hit) override;
    void CheckingGate() override;
    void OpenGate() override;
    void CloseGate() override;

    void OnDisable() override;

private:
    static bool IsPlayer(const engine::RayHit& hit);
};
