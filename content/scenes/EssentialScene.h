#pragma once
// The base scene of a drive: the sun and sky, the drive's managers (the
// event hub, the wallet, the AI registry and the city loader, which brings
// in the start city), the bus, the camera rig and the HUD. The rig and
// the HUD wait, switched off, until the bus is placed.

#include "content/scenes/DriveScenes.h"

namespace engine {
class SceneBuild;
}

namespace content {

class EssentialScene {
public:
    static void AddSteps(engine::SceneBuild& build, const DriveOptions& options);
};

} // namespace content
