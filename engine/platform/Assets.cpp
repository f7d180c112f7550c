/*
 * Finds the folder of the game's data and turns relative asset names into paths and file contents.
 * The answer sits in one shared optional: Get fills it from Resolve on first use, and Root, Found,
 * Path and Read all go through Get. SetRoot overwrites or empties that same optional, so it takes
 * effect from the next lookup. A failed search is stored as well, which keeps its error from being
 * logged at each lookup.
 */
#include "engine/platform/Assets.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A folder holds the game's data when its maps are there.
bool HoldsAssets(const fs::path& dir) {
    std::error_code error;
    // With an error code passed in, a missing or unreachable folder gives false instead of
    // throwing.
    return fs::is_directory(dir / "maps", error);
}

fs::path ExecutableDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    // SDL hands over a buffer the caller must free, so it is copied into the path first.
    fs::path dir(base);
    SDL_free(base);
    return dir;
}

struct Resolved {
    fs::path root;
    // Kept apart from `root` because an empty root is a valid result on Android.
    bool found = false;
};

Resolved Resolve() {
    // A variable set to nothing counts as unset. One that names a folder without maps ends the
    // search, so a mistyped path never falls through to the installed data.
    if (const char* env = std::getenv("LINTAS_ASSET_DIR"); env && *env) {
        if (HoldsAssets(env)) {
            Log::Info("assets: ", env, " (LINTAS_ASSET_DIR)");
            return {env, true};
        }
        Log::Error("assets: LINTAS_ASSET_DIR is ", env, ", which holds no maps/ folder");
        return {};
    }
#ifdef __ANDROID__
    // The APK's assets: SDL opens "maps/Jakarta.json" from inside it.
    return {fs::path(), true};
#else
    const fs::path exe = ExecutableDir();
    if (!exe.empty()) {
        // From /opt/game/bin/ this gives /opt/game/share/lintas once the ".." is folded away.
        const fs::path candidate = (exe / ".." / "share" / "lintas").lexically_normal();
        if (HoldsAssets(candidate)) {
            Log::Info("assets: ", candidate.string());
            return {candidate, true};
        }
        Log::Error("assets: the game's data is not at ", candidate.string(),
                   " (install the game, or build it, or set LINTAS_ASSET_DIR)");
    } else {
        Log::Error("assets: cannot tell where the executable is: ", SDL_GetError());
    }
    return {};
#endif
}

std::optional<Resolved>& Current() {
    static std::optional<Resolved> current;
    return current;
}

const Resolved& Get() {
    if (!Current()) Current() = Resolve();
    return *Current();
}

} // namespace

const fs::path& Assets::Root() {
    return Get().root;
}

void Assets::SetRoot(const fs::path& dir) {
    // A given folder counts as found without the check for maps; an empty one makes the next Get
    // resolve again.
    if (dir.empty())
        Current().reset();
    else
        Current() = Resolved{dir, true};
}

bool Assets::Found() {
    return Get().found;
}

fs::path Assets::Path(std::string_view relative) {
    const Resolved& resolved = Get();
    // Without a root nothing is looked for: not even beside the working directory.
    if (!resolved.found) return {};
    if (resolved.root.empty()) return fs::path(relative);
    return resolved.root / relative;
}

FileContents Assets::Read(std::string_view relative, std::size_t maxBytes) {
    if (!Found()) {
        FileContents result;
        result.error = "the game's data folder was not found";
        return result;
    }
    return Files::Read(Path(relative), maxBytes);
}

} // namespace engine
