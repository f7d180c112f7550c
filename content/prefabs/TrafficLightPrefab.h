#pragma once
// The signals of one approach to a junction as a prefab: a pole at the
// kerb by the stop line with a head on a mast arm over the lanes and a
// second head at eye height, each with red, amber and green lamps that
// glow when lit, and the red-phase volume across the lanes from the stop
// line to the junction (tagged "TrafficLamp", carrying the AI drivers'
// brake-zone marker with target speed 0), all run by one TrafficLamp.
//
// Its frame: the origin on the stop line in the middle of the lanes that
// arrive, +z into the junction, the kerb to the left (-x).

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

class TrafficLamp;

namespace content {

class TrafficLightPrefab {
public:
    static constexpr float POLE_HEIGHT = 5.6f;
    static constexpr float VOLUME_HEIGHT = 3.f;

    struct Phases {
        float red = 12.f;   // seconds
        float green = 10.f; // seconds
        bool startRed = true;
        float startCountDown = 0.f; // the first phase's time left, when above 0
    };

    // `width` of the arriving lanes; `depth` from the stop line to the junction.
    static TrafficLamp* Build(const engine::Vector3& ground, float heading, float width, float depth,
                              const Phases& phases, engine::SceneObject* parent = nullptr);
};

} // namespace content
