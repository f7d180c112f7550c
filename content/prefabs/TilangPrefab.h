#pragma once
// What a red-light ticket needs on the coach: the two ticket detectors
// riding on it (the entry detector across the front bumper, which a
// red-phase volume meets as the bus crosses a stop line on red, and the
// exit detector across the rear bumper, which the volume leaves once the
// bus has gone through), the ticket spot where the bus stands for the
// ticket (its own place, squared up the way it faces), and the police
// officer in the ticket props, ahead of the cab on the driver's side.

namespace engine {
class SceneObject;
}

class PoliceBehaviour;
class TilangDetector;

namespace content {

struct BusShape;

class TilangPrefab {
public:
    // The officer's stride, per frame as the ticket counts it: about
    // 1.4 m/s at 60 frames a second.
    static constexpr float OFFICER_STEP = 0.024f;

    struct Detectors {
        TilangDetector* entry = nullptr;
        TilangDetector* exit = nullptr;
    };
    // On the coach's body object `bus` (before it wakes), on the layer that
    // meets only the red-phase volumes.
    static Detectors AddDetectors(engine::SceneObject& bus, const BusShape& shape);
    // The officer under the ticket props, which the hub moves to (-2, 0, 5.5).
    static PoliceBehaviour* AddOfficer(engine::SceneObject& props);
};

} // namespace content
