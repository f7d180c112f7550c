#pragma once
// The game's command line: a table of options, each with its help text, so
// that --help always lists every option there is.

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;   // logic and physics only, no window
    bool offscreen = false;  // renders into a buffer, no window
    int frames = -1;         // stop after this many frames (-1: run until quit)
    std::string dataDir;     // empty: the default data directory
    std::string screenshot;  // PNG of the last frame
    int screenshotEvery = 0; // also a numbered PNG every so many frames (0: none)
    std::string demo;        // a demo scene to start instead of the game
    std::string audioWave;   // write the sound mix to this WAV file
    bool mute = false;
    bool dumpSave = false;
    bool drive = false; // straight into the drive, past the splash screen and the lobby
    bool autopilot = false;
    std::string view;        // the drive's first camera view: chase, cabin, side or door
    std::string sky;         // the hour the drive starts at: day, dusk or night (empty: day)
    bool rain = false;       // the drive starts in rain
    bool showFps = false;    // the frame-rate counter on screen
    bool fullscreen = false; // start in full screen, whatever F11 chose last time
    int width = 1280;
    int height = 720;
    int frameStats = 0; // time this many drive frames and report them (0: off)
    int quality = -1;   // 0 low, 1 medium, 2 high; -1: the stored setting
    int traffic = -1;   // the traffic budget, filled at once when the drive starts; -1: the quality's
    std::string city;   // the drive's start city, stored as the lobby stores it (empty: the stored one)
    std::optional<unsigned long long> seed;
};

// Whether the run starts in the drive rather than at the splash screen:
// asked for, or implied by an option that sets the drive up.
bool StartsInDrive(const Options& options);
// Parses argv into `options`; on a bad command line returns the message to
// print and leaves nothing half-set that matters.
std::optional<std::string> ParseCommandLine(int argc, const char* const* argv, Options& options);
// Every option, then the exit statuses.
std::string HelpText();
// FILE.png for the frame numbered `frame`: FILE-000120.png.
std::string NumberedScreenshot(const std::string& file, int frame);
// "lintas 0.1.0": the project's version.
std::string VersionText();

} // namespace app
