#pragma once
// A bus stop (halte) as a prefab: the shelter with its bench and sign, the
// painted kerb where buses pull in, six places where passengers wait
// (three on the bench, three standing towards the kerb), and the
// speed-check zone over the lanes it serves. The player detector that
// populates it as the bus comes is placed on its own, some way up the
// road (AddDetector).
//
// Its frame is the stations' (StationMeshes): the origin on the sidewalk,
// +z the way its buses drive, +x towards the road.

#include "content/meshes/StationMeshes.h"

#include <string>

namespace engine {
class SceneObject;
}

class HalteBehaviour;
class PlayerDetector;

namespace content {

class HaltePrefab {
public:
    static constexpr int MAX_NPC = 6;
    static constexpr float ZONE_LENGTH = 26.f;
    // The zone reaches further back than ahead: a bus halting with its door
    // by the shelter has most of its length behind it.
    static constexpr float ZONE_MIDDLE = -4.f;
    static constexpr float ZONE_HEIGHT = 4.f;
    static constexpr float SPEED_THRESHOLD = 0.f; // gear 0: down to a crawl
    static constexpr float CHECK_ITERATION = 0.5f;
    // How far up the road the detector stands: far enough that the people
    // are there before the shelter comes into view.
    static constexpr float DETECTOR_DISTANCE = 150.f;

    // `ground` is the origin on the sidewalk's top; `serving` the width of
    // the lanes the stop serves, out from its kerb. `title` goes on the
    // shelter's fascia.
    static HalteBehaviour* Build(const std::string& title, const engine::Vector3& ground, float heading,
                                 const StationLayout& layout, float serving,
                                 engine::SceneObject* parent = nullptr);
    // A detector across `width` metres of road at `ground`, facing
    // `heading`, that populates `halte` when the bus passes.
    static PlayerDetector* AddDetector(HalteBehaviour& halte, const engine::Vector3& ground, float heading,
                                       float width, engine::SceneObject* parent = nullptr);
};

} // namespace content
