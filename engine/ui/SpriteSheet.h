#pragma once
// Pixels that sprites and glyphs are cut from: RGBA, 8 bits a channel,
// premultiplied by alpha (so edges blend and filter without dark fringes),
// the top row first. The UI renderer uploads a sheet to the GPU when it
// first draws it and again whenever its version changes.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SpriteSheet {
public:
    SpriteSheet(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* Pixels() { return pixels_.data(); }
    const std::uint8_t* Pixels() const { return pixels_.data(); }
    // Premultiplied RGBA of one pixel; (0, 0) is the top-left corner.
    void Get(int x, int y, std::uint8_t out[4]) const;

    // Unique for the life of the process, so caches can key on it.
    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }
    // Call after changing pixels.
    void MarkChanged() { ++version_; }

    // Filtering: mipmaps for icons drawn smaller than painted; glyphs are
    // rasterised at the size they are drawn and need none.
    bool mipmaps = true;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

} // namespace engine
