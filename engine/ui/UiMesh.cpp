/*
 * Collects a frame's vertices and indices and cuts them into batches. Use records the sheet and
 * clip, and the next visible quad or fan opens a batch if they differ from the last one's. Shapes
 * stay in the order they were added, so later ones can cover earlier ones.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
void ToBytes(const Color& c, std::uint8_t out[4]) {
    // Clamping first keeps values above 1 from wrapping in the byte; 0.5 becomes 127.5 and rounds
    // to 128.
    out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255.f));
    out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255.f));
    out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255.f));
    out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.f, 1.f) * 255.f));
}
} // namespace

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    sheet_.reset();
    clip_.reset();
}

void UiMesh::Use(const std::shared_ptr<SpriteSheet>& sheet, const std::optional<Rect>& clip) {
    sheet_ = sheet;
    clip_ = clip;
}

UiBatch& UiMesh::Current() {
    // Compares with the last batch alone: sheets A, B, A make three batches, since merging the two
    // A's would change what covers what.
    if (batches.empty() || batches.back().sheet != sheet_ || batches.back().clip != clip_) {
        UiBatch batch;
        batch.sheet = sheet_;
        batch.clip = clip_;
        batch.firstIndex = static_cast<std::uint32_t>(indices.size());
        batches.push_back(batch);
    }
    return batches.back();
}

std::uint32_t UiMesh::AddVertex(const Vector2& p, const Vector2& uv, const std::uint8_t color[4]) {
    UiVertex v{p, uv, {color[0], color[1], color[2], color[3]}};
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void UiMesh::AddQuad(const Vector2 p[4], const Vector2 uv[4], const Color& color) {
    if (color.a <= 0.f) return;
    std::uint8_t c[4];
    ToBytes(color, c);
    // The reference stays good because nothing below adds to batches.
    UiBatch& batch = Current();
    const std::uint32_t base = AddVertex(p[0], uv[0], c);
    for (int i = 1; i < 4; ++i)
        AddVertex(p[i], uv[i], c);
    // With base 8 this gives triangles 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
    batch.indexCount += 6;
}

void UiMesh::AddFan(const std::vector<Vector2>& points, const std::vector<Vector2>& uvs, const Color& color) {
    if (points.size() < 3 || uvs.size() != points.size() || color.a <= 0.f) return;
    std::uint8_t c[4];
    ToBytes(color, c);
    UiBatch& batch = Current();
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        AddVertex(points[i], uvs[i], c);
    // N points make N - 2 triangles; five give (0,1,2), (0,2,3), (0,3,4).
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
        batch.indexCount += 3;
    }
}

} // namespace engine
