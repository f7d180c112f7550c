#pragma once
// The scenes of a drive, registered by name: the lobby "Home", where a
// drive is chosen and the bus dressed; "Essential" (the bus, the
// camera rig, the HUD and the drive's managers) and one city scene per map
// file ("Jakarta" from content/maps/Jakarta.json), which the city loader
// brings in on top of it.

#include "content/scenes/DriveWorld.h"

#include <string>
#include <vector>

namespace engine {
class SceneManager;
}

namespace content {

struct DriveOptions {
    // The autopilot drives the bus from wherever it is placed along the
    // city's route: its start point, then each checkpoint in turn.
    bool autopilot = false;
    // And the game quits once it has arrived.
    bool quitWhenArrived = false;
    // The camera rig's view when the bus is placed (the vehicle camera's numbers).
    int startView = 0;
    // The hour and weather the drive starts in.
    WorldOptions world;
};

class DriveScenes {
public:
    static constexpr const char* ESSENTIAL = "Essential";

    // Returns the city scenes registered.
    static std::vector<std::string> Register(engine::SceneManager& scenes, const DriveOptions& options = {});
};

} // namespace content
