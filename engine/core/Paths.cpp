/*
 * Works out the storage folder afresh on each call, from two settable overrides and the
 * environment. A later SetDataDir therefore redirects LogDir and EnsureDataDir too, but moves no
 * files already written.
 */
#include "engine/core/Paths.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {
namespace {
// Built on first use, so calls during static initialisation find it ready.
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}
std::optional<std::filesystem::path>& PlatformDir() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}
} // namespace

std::filesystem::path Paths::DataDir() {
    if (Override()) return *Override();
    // A variable that is set but empty counts as unset, here and below.
    if (const char* env = std::getenv("LINTAS_DATA_DIR"); env && *env) return env;
    if (PlatformDir()) return *PlatformDir();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lintas";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "lintas";
    // The last resort depends on the working directory at the time of the call.
    return std::filesystem::current_path() / "lintas-data";
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    Override() = dir;
}

void Paths::SetPlatformDataDir(const std::filesystem::path& dir) {
    PlatformDir() = dir;
}

std::filesystem::path Paths::LogDir() {
    return DataDir() / "logs";
}

bool Paths::EnsureDataDir() {
    std::error_code error;
    const auto dir = DataDir();
    // Passing error avoids an exception; a directory that already exists is no error.
    std::filesystem::create_directories(dir, error);
    if (error) {
        Log::Error("cannot create the data directory ", dir.string(), ": ", error.message());
        return false;
    }
    return true;
}

} // namespace engine
