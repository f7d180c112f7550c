#pragma once
// The game's own settings that a player never chooses: service endpoints,
// account ids, network limits. They live in one file, "key = value" a line
// ('#' starts a comment), found at $LINTAS_CONFIG or else lintas.conf in
// the data directory. Every reader names its key's default beside the key,
// so a missing file, a missing key or a value that does not read leaves
// the game on safe defaults; the log says which line was not understood.
//
//     cloud.upload_url = https://cloud.example.org/upload
//     net.connect_timeout_ms = 8000
//
// Read on first use; Load() reads another file at once and Reset() forgets
// what was read, for tests. Main thread only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Config {
public:
    static constexpr const char* FILE_NAME = "lintas.conf";

    Config() = delete;

    static std::string GetString(std::string_view key, std::string_view fallback);
    // A value that is not a whole number within [min, max] gives the
    // fallback, with a warning naming the key.
    static std::int64_t GetInt(std::string_view key, std::int64_t fallback, std::int64_t min,
                               std::int64_t max);
    static std::optional<std::string> Find(std::string_view key);

    // Reads `file` in place of what was read before. A file that does not
    // exist is no error (every key reads its default); one that cannot be
    // read is, and leaves the defaults too. False on an unreadable file.
    static bool Load(const std::filesystem::path& file);
    // Sets one value for this run only, as if the file held it.
    static void Set(std::string_view key, std::string_view value);
    // Forgets every value; the next read loads DefaultFile() again.
    static void Reset();
    static std::filesystem::path DefaultFile();
};

} // namespace engine
