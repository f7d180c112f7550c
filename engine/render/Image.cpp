/*
 * Holds a picture as one tightly packed RGBA buffer and moves it to and from files through
 * StbCodec. The pixel methods rely on the buffer being exactly width * height * 4 bytes, so
 * whoever writes through Bytes() must keep its size.
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"
#include "engine/render/StbCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Clamping comes before the cast, so 1.5 gives 255 instead of wrapping around. Values are rounded,
// not cut: 0.5 becomes 127.5 and then 128.
Color32 Color32::From(const Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Math::Clamp01(v) * 255.f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Image::Image(int width, int height, Color32 fill) {
    if (width <= 0 || height <= 0) {
        // 0x0 is accepted silently as an empty image; 0x5 or a negative side is logged.
        if (width != 0 || height != 0)
            Log::Error("image size ", width, "x", height, " is not valid; made an empty image");
        return;
    }
    width_ = width;
    height_ = height;
    // The product is formed in size_t because it can pass the range of int: 30000x30000 needs 3.6
    // billion bytes.
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    Fill(fill);
}

Color32 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In an image 4 wide, the pixel at x 2, y 1 starts at byte (1 * 4 + 2) * 4 = 24.
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::Fill(Color32 c) {
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        bytes_[i] = c.r;
        bytes_[i + 1] = c.g;
        bytes_[i + 2] = c.b;
        bytes_[i + 3] = c.a;
    }
}

// Swaps rows from the outside in. With 5 rows, 0 and 4 change places, then 1 and 3, and row 2
// stays.
void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &bytes_[static_cast<std::size_t>(y) * row];
        std::uint8_t* b = &bytes_[static_cast<std::size_t>(height_ - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Error("cannot save an empty image to ", path);
        return false;
    }
    if (!StbCodec::WritePng(path, width_, height_, 4, bytes_.data())) {
        Log::Error("could not write the PNG file ", path);
        return false;
    }
    return true;
}

bool Image::SavePngRgb(const std::string& path) const {
    if (Empty()) {
        Log::Error("cannot save an empty image to ", path);
        return false;
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width_) * height_ * 3);
    // The two indices step apart: pixel 2 is read from byte 8 and written to byte 6.
    for (std::size_t i = 0, j = 0; i < bytes_.size(); i += 4, j += 3) {
        rgb[j] = bytes_[i];
        rgb[j + 1] = bytes_[i + 1];
        rgb[j + 2] = bytes_[i + 2];
    }
    if (!StbCodec::WritePng(path, width_, height_, 3, rgb.data())) {
        Log::Error("could not write the PNG file ", path);
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    if (!StbCodec::LoadFile(path, w, h, pixels)) {
        Log::Error("could not read the picture ", path, ": ", StbCodec::LastError());
        return std::nullopt;
    }
    // The decoder's buffer is moved in without a copy, so it has to hold four bytes a pixel like
    // one made by the constructor.
    Image image;
    image.width_ = w;
    image.height_ = h;
    image.bytes_ = std::move(pixels);
    return image;
}

std::optional<Image> Image::DecodePng(const std::vector<std::uint8_t>& fileBytes) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    if (!StbCodec::Decode(fileBytes.data(), fileBytes.size(), w, h, pixels)) {
        Log::Error("could not decode a picture of ", fileBytes.size(), " bytes: ", StbCodec::LastError());
        return std::nullopt;
    }
    Image image;
    image.width_ = w;
    image.height_ = h;
    image.bytes_ = std::move(pixels);
    return image;
}

} // namespace engine
