#pragma once
// Reading a file whole, through SDL's streams: the same call reads a file
// on a desktop's disk and one packed inside an Android APK (a relative
// path there names an asset). Everything the game reads from its own data
// (maps, fonts) comes through here; what it writes (saves, logs) goes to
// the data directory on the local disk instead.

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileContents {
    bool ok = false;
    std::string bytes;
    std::string error;     // why it could not be read, when !ok
    bool tooLarge = false; // refused for its size
};

class Files {
public:
    // Reads the whole file. A file larger than maxBytes is refused rather
    // than read in part, and so is anything that is not a readable file.
    static FileContents Read(const std::filesystem::path& path, std::size_t maxBytes);
    // Whether the file can be opened for reading.
    static bool Readable(const std::filesystem::path& path);
};

} // namespace engine
