#pragma once
// Plays the fuel demo: drives the coach to the pumps through the
// dashboard, switches the engine off with the HUD's engine button, drags
// the panel's slider to a full tank, pays, waits for the tank to fill, and
// then shows the rewarded advert and closes it once it can. Pauses between
// steps so that each can be seen. For the demo only.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace content {

class FuelDemoDirector : public engine::Component {
public:
    static constexpr float START_FUEL = 30.f; // litres: under half a tank, which the wallet fills
    static constexpr float PAUSE = 1.5f;      // seconds each step is held

    engine::Vector3 pump{0.f}; // where the bus halts by the pumps

    enum class ePhase { Driving, AtPump, PanelOpen, SliderSet, Refilling, Refilled, Advert, Done };
    ePhase Phase() const { return phase_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Step(ePhase next, const char* what);

    ePhase phase_ = ePhase::Driving;
    float since_ = 0.f;
};

} // namespace content
