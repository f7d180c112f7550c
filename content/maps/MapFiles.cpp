#include "content/maps/MapFiles.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace content {

namespace fs = std::filesystem;

namespace {

bool HasMaps(const fs::path& dir) {
    std::error_code error;
    return !dir.empty() && fs::is_directory(dir, error) && fs::exists(dir / "Jakarta.json", error);
}

fs::path ExecutableDir() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    buffer[n] = '\0';
    return fs::path(buffer).parent_path();
}

} // namespace

fs::path MapFiles::Directory() {
    if (const char* env = std::getenv("LINTAS_MAPS_DIR"); env && *env) {
        std::error_code error;
        if (fs::is_directory(env, error)) return fs::path(env);
    }
    const fs::path exe = ExecutableDir();
    for (const fs::path& candidate :
         {exe / "maps", exe.parent_path() / "maps", exe.parent_path() / "share/lintas/maps"})
        if (HasMaps(candidate)) return candidate;
    // This file's own folder in the source tree.
    fs::path here = fs::path(__FILE__).parent_path();
    if (HasMaps(here)) return here;
    return {};
}

std::vector<fs::path> MapFiles::All() {
    std::vector<fs::path> files;
    const fs::path dir = Directory();
    if (dir.empty()) return files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            SafeName(entry.path().stem().string()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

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
