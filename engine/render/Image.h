#pragma once
// Pixels in memory: RGBA, 8 bits a channel, the top row first. What the
// device reads back, what textures are made from, what PNG files hold.

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {0, 0, 0, 255});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // x from the left, y from the top. Reads outside give transparent black.
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    void Fill(Color32 c);
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    // Top row becomes the bottom row: GL reads and samples bottom row first.
    void FlipVertically();

    // False, with a logged error, when the file cannot be written.
    bool SavePng(const std::string& path) const;
    // Same, dropping alpha (a screenshot is an opaque picture).
    bool SavePngRgb(const std::string& path) const;
    // Empty, with a logged error, when the file is missing or not a picture.
    static std::optional<Image> LoadPng(const std::string& path);
    static std::optional<Image> DecodePng(const std::vector<std::uint8_t>& fileBytes);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace engine
