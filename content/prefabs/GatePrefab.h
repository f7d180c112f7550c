#pragma once
// Barriers across lanes as prefabs: a plain barrier (StopGate: a striped
// pole on its post that jumps up out of the way) and a toll plaza
// (TollGate per lane: a booth on its island, the striped arm swinging up,
// the invisible blocker the gate lifts, and the canopy over the whole road
// with its name on both faces).
//
// A lane's frame: the origin on the lane's middle at the barrier line,
// +z the way its traffic drives, +x to its right. The rays' pivot hangs
// 5 m over the line, pitched 35 degrees up: the closed barrier's ray looks
// down the lane 8 m at arriving traffic; once up, ray 2 looks down just
// past the line and ray 1, 15 degrees further on, at the exit side.

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class StopGate;
class TollGate;

namespace content {

class GatePrefab {
public:
    static constexpr float PIVOT_HEIGHT = 5.f;
    static constexpr float PIVOT_PITCH = -35.f;
    static constexpr float CLOSE_RAY = 8.f;
    static constexpr float OPEN_RAY = 10.f;
    static constexpr float OPEN_RAY_DEGREE1 = -15.f; // from ray 2, towards the exit
    static constexpr float BLOCKER_HEIGHT = 1.f;     // the blocker's middle above the road
    static constexpr float PLAZA_DEPTH = 14.f;       // the canopy along the road

    // A plain barrier over a lane `laneWidth` wide, its post on the left.
    static StopGate* BuildBarrier(const engine::Vector3& ground, float heading, float laneWidth,
                                  engine::SceneObject* parent = nullptr);

    // One lane of a plaza: `island` is how far left of the lane's middle
    // its booth's island stands (none when 0: the arm then hinges on a post
    // at the lane's left edge).
    static TollGate* BuildTollLane(const engine::Vector3& ground, float heading, float laneWidth,
                                   float island, engine::SceneObject* parent = nullptr);
    // The canopy over `width` metres of road centred on `ground`, its
    // columns `columns` metres right of that middle, and the name on both
    // faces.
    static engine::SceneObject* BuildCanopy(const std::string& title, const engine::Vector3& ground,
                                            float heading, float width, const std::vector<float>& columns,
                                            engine::SceneObject* parent = nullptr);
};

} // namespace content
