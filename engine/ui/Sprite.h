#pragma once
// A picture cut from a sprite sheet: its rectangle in the sheet's pixels
// (x from the left, y from the top) and, for nine-slice drawing, the widths
// of the borders that keep their size while the middle stretches.

#include "engine/core/Math.h"
#include "engine/ui/SpriteSheet.h"

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<SpriteSheet> sheet, int x, int y, int width, int height, std::string name = {});

    // The whole sheet.
    static Sprite Whole(std::shared_ptr<SpriteSheet> sheet, std::string name = {});

    bool Valid() const { return sheet_ != nullptr && width_ > 0 && height_ > 0; }
    explicit operator bool() const { return Valid(); }
    const std::shared_ptr<SpriteSheet>& Sheet() const { return sheet_; }
    const std::string& Name() const { return name_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    Vector2 PixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Texture coordinates of the bottom-left and top-right corners.
    Vector2 UvBottomLeft() const;
    Vector2 UvTopRight() const;
    // Texture coordinate of a point given in fractions of the sprite (0..1, y up).
    Vector2 Uv(const Vector2& fraction) const;

    // Nine-slice borders in sprite pixels: left, bottom, right, top.
    Vector4 Border() const { return border_; }
    bool HasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    Sprite WithBorder(float left, float bottom, float right, float top) const;
    Sprite WithBorder(float all) const { return WithBorder(all, all, all, all); }

    bool operator==(const Sprite& other) const;

private:
    std::shared_ptr<SpriteSheet> sheet_;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    Vector4 border_{0, 0, 0, 0};
    std::string name_;
};

} // namespace engine
