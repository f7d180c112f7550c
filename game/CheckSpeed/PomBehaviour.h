#pragma once
// A fuel pump (pom bensin): a speed-check zone beside the pump island. While
// the bus is inside, the HUD's engine button carries the pump's listener:
// switching the engine off there opens the fuel panel (SPBUManager). Once
// the bus has come down to a low gear with the pump on its kerb side, the
// panel's warning asks for the engine to be switched off.
//
//   Outside --enter--> At pump (button listens) --low gear, pump side--> Warned
//   any --leave--> Outside (listener and warning gone; an open panel stays)
//
// The zone's object is turned like a stop's: its local -y axis points from
// the pumps towards the lane (`forward`), its local +z up.

#include "game/CheckSpeed/TriggerCheckSpeed.h"

#include "engine/core/Math.h"

class PomBehaviour : public TriggerCheckSpeed {
public:
    // Raised when the engine is switched off at the pump.
    engine::SceneEvent<> OnEngineOff;
    engine::Vector3 forward{0.f, 0.f, 1.f};

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void SpeedBelowThreshold() override;

private:
    // The pump's listener on the engine button.
    void EnginePressed();
};
