#pragma once
// Liveries of the player's own: PNG pictures dropped into the "liveries"
// folder of the data directory, laid out like the built-in ones (the whole
// body and its glass, 2048 x 1024). They follow the built-in liveries in
// the garage, in the order of their file names. Only that folder is read;
// a file that is not a readable picture of that size is left out, and the
// log says which and why.

#include "engine/render/Image.h"

#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct PlayerLivery {
    std::string name; // the file's name without ".png"
    engine::Image image;
};

class PlayerLiveries {
public:
    static constexpr const char* FOLDER = "liveries";
    static constexpr int WIDTH = 2048;
    static constexpr int HEIGHT = 1024;

    // The data directory's livery folder.
    static std::filesystem::path Directory();
    // Every good picture of `folder`, sorted by file name.
    static std::vector<PlayerLivery> Read(const std::filesystem::path& folder);
};

} // namespace content
