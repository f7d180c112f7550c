#pragma once
// A bus terminal, where a trip ends: a speed-check zone at its bays. When
// the bus comes down to a low gear inside on the kerb side, and the trip is
// not a short hop back to where it started, it shows the door button;
// opening the door ends the trip. Entering always makes this terminal's
// meeting point the one that leaving passengers walk to.
//
//   Outside --enter--> Checking --low gear--> Offering | Refused --door--> Ended
//
// The zone's local +x axis points from the bays towards the road.

#include "game/CheckSpeed/TriggerCheckSpeed.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class SceneObject;
}

class PassengerWaypoint;

class TerminalBehaviour : public TriggerCheckSpeed {
public:
    // A trip back to the terminal it started from must be this long
    // (shown distance) to count.
    static constexpr float MIN_SAME_TERMINAL_DISTANCE = 100.f;
    static constexpr const char* SAME_TERMINAL_LOG = "drop di terminal yang sama dibawah 100";

    engine::Vector3 forward{1.f, 0.f, 0.f};
    engine::Ref<PassengerWaypoint> rendevouzPoint; // where leaving passengers walk to and vanish
    std::string map;                               // the terminal's place name
    engine::Ref<engine::SceneObject> instruction;  // shown unless the trip started here

    TerminalBehaviour();

    // The trip-end listener: ends the trip, then makes this terminal the
    // start of the next one (ending deletes the start place with the rest
    // of the snapshot).
    void EndTripHere();

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void SpeedBelowThreshold() override;
};
