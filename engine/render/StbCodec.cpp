#include "engine/render/StbCodec.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wpedantic"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_TGA
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
std::string lastError;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// A PNG may hold empty IDAT chunks (they are legal, and carry nothing).
// stb_image copies such a chunk into its buffer before it has one: a
// memcpy to a null pointer, undefined behaviour that the sanitizers stop
// the game on. The chunks go before stb sees the file; what does not walk
// as PNG chunks (another format, a damaged end) is handed on as it is.
std::vector<std::uint8_t> WithoutEmptyDataChunks(const std::uint8_t* data, std::size_t size) {
    static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> kept(data, data + size);
    if (size < sizeof SIGNATURE || !std::equal(SIGNATURE, SIGNATURE + sizeof SIGNATURE, data)) return kept;
    kept.resize(sizeof SIGNATURE);
    for (std::size_t at = sizeof SIGNATURE; at < size;) {
        const std::uint32_t length = size - at < 12 ? 0 : BigEndian32(data + at);
        if (size - at < 12 || length > size - at - 12) {
            // A damaged end: left as it is, for stb to refuse.
            kept.insert(kept.end(), data + at, data + size);
            break;
        }
        const bool emptyData = length == 0 && std::equal(data + at + 4, data + at + 8, "IDAT");
        if (!emptyData) kept.insert(kept.end(), data + at, data + at + 12 + length);
        at += 12 + std::size_t(length);
    }
    return kept;
}

bool Take(stbi_uc* pixels, int w, int h, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        lastError = reason ? reason : "unknown reason";
        return false;
    }
    width = w;
    height = h;
    rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}
} // namespace

bool StbCodec::WritePng(const std::string& path, int width, int height, int channels,
                        const std::uint8_t* data) {
    return stbi_write_png(path.c_str(), width, height, channels, data, width * channels) != 0;
}

bool StbCodec::LoadFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        lastError = "can't fopen";
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size(), width, height, rgba);
}

bool StbCodec::Decode(const std::uint8_t* data, std::size_t size, int& width, int& height,
                      std::vector<std::uint8_t>& rgba) {
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        lastError = "no data";
        return false;
    }
    const std::vector<std::uint8_t> png = WithoutEmptyDataChunks(data, size);
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    return Take(pixels, w, h, width, height, rgba);
}

std::string StbCodec::LastError() {
    return lastError;
}

} // namespace engine
