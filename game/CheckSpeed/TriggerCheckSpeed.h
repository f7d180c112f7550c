#pragma once
// A trigger volume that watches the player's bus while it is inside: it
// looks at the bus's gear every `checkIteration` seconds and reacts once
// when the bus has come down to `speedThreshold` or below. Stops,
// terminals, fuel pumps and advert-offer zones build on it.
//
//   Outside --enter--> Checking --low gear--> Fired --leave--> Outside
//
// The first check runs at the moment of entry. Leaving does not cancel a
// pending check; that check finds the bus outside and ends its chain, so
// leaving and coming back within one interval runs two chains side by side.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class TriggerCheckSpeed : public engine::Component {
public:
    // Raised by the default stop reaction. Code adds listeners for one stop
    // (boarding, trip end) and clears them; the scene's own listeners stay.
    engine::SceneEvent<> OnBusStop;
    // Raised at each check that finds the bus still driving.
    engine::SceneEvent<> OnBusDrive;
    float speedThreshold = 0.f;  // the highest gear number that counts as stopped
    float checkIteration = 0.5f; // seconds between checks
    bool isInside = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    virtual void CheckBusSpeed();
    // The stop reaction; zones override it (and may call this one).
    virtual void SpeedBelowThreshold();
};
