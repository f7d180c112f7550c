#include "engine/render/StbCodec.h"

#include <climits>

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
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    return Take(pixels, w, h, width, height, rgba);
}

bool StbCodec::Decode(const std::uint8_t* data, std::size_t size, int& width, int& height,
                      std::vector<std::uint8_t>& rgba) {
    if (size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        lastError = "no data";
        return false;
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    return Take(pixels, w, h, width, height, rgba);
}

std::string StbCodec::LastError() {
    return lastError;
}

} // namespace engine
