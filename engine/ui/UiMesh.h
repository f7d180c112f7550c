#pragma once
// What the UI draws in one frame: coloured, textured triangles in screen
// pixels, cut into batches that share a sheet and a clip rectangle. Built
// without a GPU, so tests can check what would be drawn.

#include "engine/core/Math.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/SpriteSheet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

struct UiVertex {
    Vector2 position; // screen pixels, (0, 0) bottom left
    Vector2 uv;
    std::uint8_t color[4]; // straight (not premultiplied) RGBA
};

struct UiBatch {
    std::shared_ptr<SpriteSheet> sheet; // null: untextured
    std::optional<Rect> clip;           // screen pixels
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;

    void Clear();
    // Everything added next uses this sheet and clip.
    void Use(const std::shared_ptr<SpriteSheet>& sheet, const std::optional<Rect>& clip);
    // Corners counter-clockwise from the bottom left.
    void AddQuad(const Vector2 p[4], const Vector2 uv[4], const Color& color);
    // A convex fan around its first point.
    void AddFan(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, const Color& color);
    std::size_t TriangleCount() const { return indices.size() / 3; }

private:
    UiBatch& Current();
    std::uint32_t AddVertex(const Vector2& p, const Vector2& uv, const std::uint8_t color[4]);
    std::shared_ptr<SpriteSheet> sheet_;
    std::optional<Rect> clip_;
};

} // namespace engine
