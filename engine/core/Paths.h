#pragma once
// Where the game keeps what it stores. The command line's --data-dir wins,
// then LINTAS_DATA_DIR, then $XDG_DATA_HOME/lintas, then ~/.local/share/lintas.

#include <filesystem>

namespace engine {

class Paths {
public:
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    // Creates the data directory when missing; false (and a logged error) when it cannot.
    static bool EnsureDataDir();
};

} // namespace engine
