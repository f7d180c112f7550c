#pragma once
// Where the map files are: $LINTAS_MAPS_DIR when set (a folder of maps to
// try out, for map makers and tests), else maps/ under the game's asset
// root (engine/platform/Assets), where the build stages and the install
// puts this folder's *.json.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

class MapFiles {
public:
    // Empty when no folder of maps is found.
    static std::filesystem::path Directory();
    // Every *.json map there, sorted by name.
    static std::vector<std::filesystem::path> All();
    // The file of a city, by its scene name ("Jakarta" -> Jakarta.json);
    // empty when it is not there. Names with anything but letters, digits,
    // '-' and '_' are refused, so a name can never walk out of the folder.
    static std::filesystem::path Find(const std::string& city);
    static bool SafeName(const std::string& name);
};

} // namespace content
