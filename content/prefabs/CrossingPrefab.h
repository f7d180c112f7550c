#pragma once
// A level crossing as a prefab: the track across the road (ballast and
// sleepers beside it, the rails set into it), a post with its warning
// cross, bell and two red lamps by each approach, a striped arm over the
// approach's lanes with the blocker behind it, the train (a locomotive and
// its carriages) waiting out of sight at the ends of the line, the player
// detectors up the road that send a train as the bus comes (SetTrain), and
// the advert-offer zone over the approaches where a waiting bus is offered
// to skip the train.
//
// Its frame: the origin where the line crosses the road's centre line, +z
// along the road (its forward direction), the line along x.

#include "engine/core/Math.h"

#include <string>

namespace engine {
class SceneObject;
}

class TrainGate;

namespace content {

class CrossingPrefab {
public:
    static constexpr float BARRIER_SET_BACK = 5.f; // from the rails' middle to each arm
    static constexpr float TRAIN_SPEED = 25.f;     // m/s, 90 km/h

    struct Layout {
        float leftEdge = -3.5f; // the carriageway's kerbs, right of the centre line
        float rightEdge = 3.5f;
        float median = 0.f; // the strip between the two ways
        float sidewalk = 3.f;
        bool forward = true;  // lanes arrive from -z (forward) ...
        bool backward = true; // ... and from +z
        float line = 300.f;   // metres of line each side of the road
        int carts = 5;
        float warnDistance = 160.f; // the detectors sending the train, up the road
    };

    static TrainGate* Build(const std::string& name, const engine::Vector3& ground, float heading,
                            const Layout& layout, engine::SceneObject* parent = nullptr);
    // Metres from the locomotive's front to the last carriage's end.
    static float TrainLength(int carts);
};

} // namespace content
