#pragma once
// The red-light ticket's two detectors, trigger volumes riding on the bus.
// The entry detector (at the front) notes that a red-phase volume
// (tagged "TrafficLamp") came into it: the bus crossed a stop line on red,
// and the hub's shared `masukTilangArea` is set. The exit detector (at the
// rear), when such a volume leaves it while that note stands, stops the
// bus, blows the whistle and, 3 s later, places the bus at `tilangSpot` and
// starts the hub's ticket.
//
// The note is not cleared by the ticket: only disabling the entry detector
// that set it clears it.

#include "game/Essentials/PlayerDetector.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

class TilangDetector : public PlayerDetector {
public:
    static constexpr const char* LAMP_TAG = "TrafficLamp";
    static constexpr const char* WHISTLE = "Police_Peluit";
    static constexpr float STOP_TIME = 3.f; // seconds from the whistle to the ticket

    bool isEnter = false; // entry detector (volumes entering) or exit detector (volumes leaving)
    engine::Ref<engine::SceneObject> tilangSpot; // where the bus stands for the ticket
    engine::Vector3 forward{0.f, 0.f, 1.f};      // the heading given to the bus there
    bool canChangeStatus = false;                // this detector set the shared note

    TilangDetector();

    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Places the bus at the ticket spot and starts the hub's ticket.
    void Tilang();
};
