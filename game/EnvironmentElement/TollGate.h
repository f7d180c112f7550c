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
//
// In traffic the bus often comes up behind a car that the barrier is up
// for, and the closed barrier's ray never gets to see it. So the open
// barrier keeps watching the way in too: the bus arriving under it unpaid
// is held and asked for the toll there, and once it has paid the barrier
// stays up for it until it is clear, whatever passes ahead of it.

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
    bool playerPaid = false;             // the bus has paid here and not yet left

    void ClosingGate(const engine::RayHit& hit) override;
    void ProcessGate(const engine::RayHit& hit) override;
    void CheckingGate() override;
    void OpenGate() override;
    void CloseGate() override;

    void OnFixedUpdate() override;
    void OnDisable() override;

private:
    static bool IsPlayer(const engine::RayHit& hit);
    // The closed barrier's ray has the bus in front of the barrier line.
    bool PlayerArriving() const;
    // Stops the bus and asks the hub for the toll; the barrier opens (or
    // stays open) when it is paid.
    void HoldForToll();

    bool playerHeld_ = false; // the bus is held for this gate's toll
};
