/*
 * Keeps each asset in a file of its own, a 40-byte header followed by the payload, under a
 * directory shared by the whole process. Store fills in the header and Load checks it field by
 * field, both using KeyOf for the key and Hash for the contents. Load returns nothing whenever the
 * caller has to make the asset itself, and Store can then save the result.
 */
#include "content/cache/AssetCache.h"

#include "engine/core/Log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace content {
namespace {

constexpr std::array<char, 8> MAGIC = {'L', 'N', 'T', 'S', 'A', 'S', 'E', 'T'};
constexpr std::uint32_t FORMAT = 1;

struct Header {
    std::array<char, 8> magic = MAGIC;
    std::uint32_t format = FORMAT;
    std::uint32_t reserved = 0;
    std::uint64_t key = 0;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
};
// The header is written and read as raw memory, so its layout is the file's layout: 8 + 4 + 4 + 8
// + 8 + 8 bytes, with no padding between. Changing a field means raising FORMAT.
static_assert(sizeof(Header) == 40);

// A payload far larger than any asset is a damaged size, not a reason to
// allocate gigabytes.
constexpr std::uint64_t MAX_PAYLOAD = std::uint64_t{1} << 30;

std::filesystem::path& Dir() {
    static std::filesystem::path dir;
    return dir;
}

// Spreads a change in any input bit over the whole word. Each step can be undone, so different
// inputs give different results; 0 stays 0.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// The build of the running executable: its size and modification time.
std::uint64_t BuildStamp() {
    // Worked out once per run. If the executable cannot be examined the stamp is 0, and keys then
    // differ by version and format alone.
    static const std::uint64_t stamp = [] {
        struct stat st {};
        if (stat("/proc/self/exe", &st) != 0) return std::uint64_t{0};
        return Mix(static_cast<std::uint64_t>(st.st_size) ^
                   Mix(static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000ULL +
                       static_cast<std::uint64_t>(st.st_mtim.tv_nsec)));
    }();
    return stamp;
}

std::uint64_t KeyOf(std::uint32_t version) {
    // The version fills the upper 32 bits and FORMAT the lower, so neither can disturb the other:
    // version 3 with format 1 gives 0x0000000300000001 before the stamp is mixed in.
    return Mix(BuildStamp() ^ (std::uint64_t{version} << 32 | FORMAT));
}

} // namespace

void AssetCache::SetDirectory(const std::filesystem::path& dir) {
    Dir() = dir;
}

const std::filesystem::path& AssetCache::Directory() {
    return Dir();
}

std::filesystem::path AssetCache::PathOf(const std::string& name) {
    return Dir() / (name + ".asset");
}

std::uint64_t AssetCache::Hash(std::span<const std::uint8_t> bytes) {
    // The length goes into the start value, because the tail alone cannot tell the single byte 1
    // from the bytes 1, 0.
    std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ bytes.size();
    std::size_t i = 0;
    // Takes whole 8-byte words and leaves up to 7 bytes to the tail: of 20 bytes the loop reads
    // two words and stops at 16, leaving 4. memcpy is used because the data need not be aligned.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ Mix(w)) * 0x9fb21c651e98df25ULL;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    for (std::size_t k = 0; i + k < bytes.size(); ++k)
        tail |= std::uint64_t{bytes[i + k]} << (8 * k);
    return Mix(h ^ Mix(tail + 1));
}

std::optional<std::vector<std::uint8_t>> AssetCache::Load(const std::string& name, std::uint32_t version) {
    if (!Enabled()) return std::nullopt;
    const std::filesystem::path path = PathOf(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt; // not made yet: the usual first start
    const auto damaged = [&](const char* why) -> std::optional<std::vector<std::uint8_t>> {
        engine::Log::Warning("asset cache: ", path.string(), " ", why, "; making it again");
        return std::nullopt;
    };
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return damaged("is too short");
    if (header.magic != MAGIC) return damaged("is not an asset file");
    // Another format or generator is no damage: that file is simply out of date.
    if (header.format != FORMAT || header.key != KeyOf(version)) return std::nullopt;
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(path, error);
    // The limit is tested before the sum, since a huge damaged size could wrap round in the
    // addition. A payload of 100 bytes needs a file of exactly 140. All this comes before the
    // vector is allocated.
    if (error || header.size > MAX_PAYLOAD || fileSize != sizeof(Header) + header.size)
        return damaged("does not have the size its header gives");
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(header.size));
    if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size())))
        return damaged("could not be read whole");
    if (Hash(payload) != header.hash) return damaged("does not match its hash");
    return payload;
}

bool AssetCache::Store(const std::string& name, std::uint32_t version,
                       std::span<const std::uint8_t> payload) {
    if (!Enabled()) return false;
    std::error_code error;
    // A failure is not tested here: the file then cannot be opened either, and `error` still holds
    // the reason for the warning.
    std::filesystem::create_directories(Dir(), error);
    const std::filesystem::path path = PathOf(name);
    // Our own temporary name: two runs storing at once each rename a whole file.
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(static_cast<long>(getpid()));
    Header header;
    header.key = KeyOf(version);
    header.size = payload.size();
    header.hash = Hash(payload);
    bool ok = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        ok = out && out.write(reinterpret_cast<const char*>(&header), sizeof header) &&
             out.write(reinterpret_cast<const char*>(payload.data()),
                       static_cast<std::streamsize>(payload.size()));
        // Buffered bytes may reach the disk only at close, so a full disk can show up as late as
        // this; the stream is checked again before the rename.
        out.close();
        ok = ok && !out.fail();
    }
    if (ok) std::filesystem::rename(temporary, path, error);
    if (!ok || error) {
        engine::Log::Warning("asset cache: could not write ", path.string(),
                             error ? ": " + error.message() : std::string(), "; it is made again next start");
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

} // namespace content
