#pragma once
// What the platform decides before anything else runs. On Android the
// saves and settings live in the app's private folder (SDL_GetPrefPath)
// and the log goes to the system log, where `adb logcat` shows it; on a
// desktop the data directory keeps its order (--data-dir, LINTAS_DATA_DIR,
// the XDG data home) and standard error shows the log.

namespace engine {

class Platform {
public:
    // Call once at start, before the data directory or the log is used.
    static void Start();
};

} // namespace engine
