/*
 * Locates the folder of city maps and the JSON files in it. All and Find both ask Directory on
 * each call and share SafeName, so a map that is listed can also be found by its stem.
 */
#include "content/maps/MapFiles.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace content {

namespace fs = std::filesystem;

fs::path MapFiles::Directory() {
    // An empty variable counts as unset, and a value that is no folder falls through to the
    // assets.
    if (const char* env = std::getenv("LINTAS_MAPS_DIR"); env && *env) {
        std::error_code error;
        if (fs::is_directory(env, error)) return fs::path(env);
    }
    if (!engine::Assets::Found()) return {};
    return engine::Assets::Path("maps");
}

std::vector<fs::path> MapFiles::All() {
    std::vector<fs::path> files;
    const fs::path dir = Directory();
    if (dir.empty()) return files;
    std::error_code error;
    // A folder that cannot be opened gives an end iterator, so the list stays empty.
    for (const auto& entry : fs::directory_iterator(dir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            SafeName(entry.path().stem().string()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    engine::Log::Info("maps: ", files.size(), " in ", dir.string());
    return files;
}

// Takes 1 to 64 ASCII characters. A dot fails, so "a.b.json", whose stem is "a.b", is not listed.
bool MapFiles::SafeName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

fs::path MapFiles::Find(const std::string& city) {
    if (!SafeName(city)) return {};
    const fs::path dir = Directory();
    if (dir.empty()) return {};
    const fs::path file = dir / (city + ".json");
    std::error_code error;
    return fs::is_regular_file(file, error) ? file : fs::path();
}

} // namespace content
