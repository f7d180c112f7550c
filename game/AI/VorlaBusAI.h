#pragma once
// The driver of AI buses, on the vehicle package's AI car controller,
// which steers along its waypoint container and drives. This bus replaces
// the package's sensing with its own:
//   - overtaking: the six-ray fan steers it round what is ahead (on the
//     obstacle and vehicle layers), never into a brake zone;
//   - not overtaking: one ray straight ahead on the vehicle layer, as long
//     as the bus needs to stop at its speed (speed x 0.6 + minRayLength
//     metres), brings it to a stop behind the vehicle in front.
// Inside a traffic lamp's red-phase volume (tag "TrafficLamp") it leaves
// the stopping to the volume's brake zone and never backs out of it; its
// stuck recovery drives backward only when `canReverse`.

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/vehicle/AICarController.h"

class VorlaBusAI : public engine::AICarController {
public:
    static constexpr const char* TRAFFIC_LAMP_TAG = "TrafficLamp";

    engine::LayerMask vehicleLayer = engine::Layers::ALL;
    engine::LayerMask layerMask = engine::Layers::ALL; // the six-ray fan's, built when enabled
    float brakeRayLength = 0.f;                        // metres, recomputed every step
    float minRayLength = 2.5f;                         // metres at a standstill
    bool canOvertake = false;
    bool inTrafficLamp = false;
    bool canReverse = false;

    void OnEnable() override;
    void Resetting() override;
    void FixedRaycasts() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Metres the braking ray reaches at `speedKmh`.
    float BrakeRayLength(float speedKmh) const { return speedKmh * 0.6f + minRayLength; }

private:
    float Cast(float degrees, float length, engine::LayerMask mask) const;
    void SenseFan();

    engine::Ref<engine::Collider> lamp_; // the red-phase volume it stands in
};
