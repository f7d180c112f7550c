#pragma once
// Generated assets (the synthesised sound bank, the bus's painted
// textures) kept on disk between runs, so that every start after the first
// reads in milliseconds what the first one spent a good part of a second
// making.
//
// A cache file holds one asset: a header (a magic word, the file format,
// the key of the generator that made it, the payload's size and a 64-bit
// hash of it), then the payload. The key is the generator's own version
// mixed with a stamp of the executable's build, so that a new build makes
// its assets afresh even where a generator changed without its version.
// Nothing read is trusted blindly: a file that is short or long, of another
// format or key, or whose hash does not match is reported, ignored, and
// replaced by what the generator makes instead. Files are written to a
// temporary name and renamed into place, so a crash mid-write or two runs
// at once leave either the old file or the new one, never a torn one.
//
// The cache is off until a directory is set (the executable sets one under
// its data directory); tests that do not set one never touch the disk.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace content {

class AssetCache {
public:
    // Where cache files go; empty turns the cache off.
    static void SetDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& Directory();
    static bool Enabled() { return !Directory().empty(); }
    // The file an asset of that name is kept in (a plain file name, no folders).
    static std::filesystem::path PathOf(const std::string& name);

    // The payload stored under `name` by a generator of `version`, when the
    // file is there and whole; nothing otherwise (a damaged file is logged).
    static std::optional<std::vector<std::uint8_t>> Load(const std::string& name, std::uint32_t version);
    // False, with a logged warning, when it cannot be written (the game goes on).
    static bool Store(const std::string& name, std::uint32_t version, std::span<const std::uint8_t> payload);

    // A fast 64-bit hash for telling a whole file from a damaged one (not for secrets).
    static std::uint64_t Hash(std::span<const std::uint8_t> bytes);
};

} // namespace content
