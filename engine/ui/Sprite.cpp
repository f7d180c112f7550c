/*
 * Describes a rectangle of a shared sheet and converts fractions of it into texture coordinates.
 * Copies share ownership of the sheet, so it lives as long as a sprite refers to it.
 */
#include "engine/ui/Sprite.h"

#include <utility>

namespace engine {

Sprite::Sprite(std::shared_ptr<SpriteSheet> sheet, int x, int y, int width, int height, std::string name)
    : sheet_(std::move(sheet)), x_(x), y_(y), width_(width), height_(height), name_(std::move(name)) {}

Sprite Sprite::Whole(std::shared_ptr<SpriteSheet> sheet, std::string name) {
    if (!sheet) return {};
    // The size is read before the pointer is moved into the new sprite, which leaves it null here.
    const int w = sheet->Width();
    const int h = sheet->Height();
    return Sprite(std::move(sheet), 0, 0, w, h, std::move(name));
}

Vector2 Sprite::Uv(const Vector2& f) const {
    if (!sheet_) return f;
    const float sw = static_cast<float>(sheet_->Width());
    const float sh = static_cast<float>(sheet_->Height());
    // The sheet's first row is its top, and it is uploaded first: v grows downwards.
    return {(static_cast<float>(x_) + f.x * static_cast<float>(width_)) / sw,
            (static_cast<float>(y_) + (1.f - f.y) * static_cast<float>(height_)) / sh};
}

Vector2 Sprite::UvBottomLeft() const {
    return Uv({0, 0});
}
Vector2 Sprite::UvTopRight() const {
    return Uv({1, 1});
}

Sprite Sprite::WithBorder(float left, float bottom, float right, float top) const {
    Sprite s = *this;
    s.border_ = Vector4(left, bottom, right, top);
    return s;
}

bool Sprite::operator==(const Sprite& o) const {
    // The name is left out, so two names for the same cut and border compare equal.
    return sheet_ == o.sheet_ && x_ == o.x_ && y_ == o.y_ && width_ == o.width_ && height_ == o.height_ &&
           border_ == o.border_;
}

} // namespace engine
