#pragma once
// The drive as the executable starts it: the systems it needs besides
// rendering and sound (physics, input, the UI), its scenes registered by
// name, the autopilot's demo mode, and the line it reports at the end.

#include "app/CommandLine.h"
#include "app/ExitCodes.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// Registers the game's scenes: the drive's and those on the way into it.
// Returns the scene to load first: "Splash", or "Essential" for a run that
// starts in the drive (StartsInDrive).
std::string PrepareDrive(engine::Engine& engine, const Options& options);
// The autopilot's report once a drive with it has run (empty without one).
std::optional<std::string> DriveSummary();
// Why the drive could not start, once the city loader has refused it.
std::optional<std::string> DriveRefusal();
// A --quality given for the run: once the bus is on the road (the HUD has
// announced the stored level by then), the run's level is announced as the
// settings would, so the renderer, the object lists, the weather and the
// traffic budget all follow it; nothing is stored. True once done.
bool AnnounceRunQuality(int quality);
// A drive with no window: logic and physics, frame by frame, until it
// quits (the autopilot arrived), `--frames` ran out, or the drive could not
// start (EXIT_DRIVE_REFUSED).
int RunHeadlessDrive(engine::Engine& engine, const Options& options);

} // namespace app
