#pragma once
// Where the game keeps what it stores: saves, settings, logs and crash
// reports. The command line's --data-dir wins, then LINTAS_DATA_DIR, then
// the platform's own folder where it has one (Android's app storage, set
// by engine::Platform), then $XDG_DATA_HOME/lintas, then ~/.local/share/lintas.
// What the game reads from its own data is elsewhere: engine/platform/Assets.

#include <filesystem>

namespace engine {

class Paths {
public:
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    // The platform's folder for the app's data; only a phone has one.
    static void SetPlatformDataDir(const std::filesystem::path& dir);
    // Creates the data directory when missing; false (and a logged error) when it cannot.
    static bool EnsureDataDir();
    // The log files and crash reports: DataDir()/logs.
    static std::filesystem::path LogDir();
};

} // namespace engine
