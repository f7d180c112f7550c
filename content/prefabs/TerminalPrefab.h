#pragma once
// A bus terminal as a prefab: the hall with its name board, the platform
// canopy out to the kerb, two bays painted on the kerb lane, the
// speed-check zone over the lanes it serves, the meeting point where
// passengers who got off walk to and leave, and the hovering marker that
// shows the way while the trip began somewhere else.
//
// Its frame is the stations' (StationMeshes): the origin on the sidewalk,
// +z the way its buses drive, +x towards the road.

#include "content/meshes/StationMeshes.h"

#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

class TerminalBehaviour;

namespace content {

class TerminalPrefab {
public:
    static constexpr float ZONE_HEIGHT = 4.f;
    static constexpr float SPEED_THRESHOLD = 0.f;
    static constexpr float CHECK_ITERATION = 0.5f;
    static constexpr float MARKER_HEIGHT = 6.f; // above the road

    // `map` is the terminal's place name (on its board, and what trips
    // compare their start with); `meetingPoint` a point on the ground in
    // world space, else the hall's doors.
    static TerminalBehaviour* Build(const std::string& map, const engine::Vector3& ground, float heading,
                                    const StationLayout& layout, float serving,
                                    const std::optional<engine::Vector3>& meetingPoint,
                                    engine::SceneObject* parent = nullptr);
};

} // namespace content
