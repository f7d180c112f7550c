#pragma once
// The game's own data (maps, fonts, gamepad mappings), found under one
// asset root that is resolved once, on first use:
//   1. SetRoot, or the LINTAS_ASSET_DIR environment variable (tests, tools);
//   2. share/lintas one level above the executable's folder: <prefix>/bin
//      beside <prefix>/share/lintas when installed, and build/<preset>/app
//      beside build/<preset>/share/lintas, where the build stages the
//      same tree, when run from the build;
//   3. on Android, the APK's assets, which SDL reads by relative name.
// The game never looks in a system folder: what it reads travels with it.

#include "engine/platform/Files.h"

#include <filesystem>
#include <string_view>

namespace engine {

class Assets {
public:
    // The folder, or empty when none was found (an error is logged once),
    // and on Android, where relative names are the assets themselves.
    static const std::filesystem::path& Root();
    // Points every later lookup at `dir` (tests); empty goes back to
    // resolving it as above.
    static void SetRoot(const std::filesystem::path& dir);
    // Whether an asset root was found.
    static bool Found();
    // The path of an asset, e.g. Path("maps/Jakarta.json"); empty when no
    // asset root was found.
    static std::filesystem::path Path(std::string_view relative);
    static FileContents Read(std::string_view relative, std::size_t maxBytes);
};

} // namespace engine
