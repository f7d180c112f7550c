#pragma once
// Triangles as plain data: what the procedural builders produce before any
// GPU or physics world exists. Positions in metres, one index list per
// submesh (one material each). Tests and the map checker read it as is;
// MeshUpload turns it into a render mesh and a collider mesh.

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct MeshData {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> normals;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> colors;
    std::vector<std::vector<std::uint32_t>> submeshes{1};

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const;
    bool Empty() const { return positions.empty(); }
    void EnsureSubmeshes(int count);

    // Appends one vertex and returns its index.
    std::uint32_t AddVertex(const engine::Vector3& position, const engine::Vector3& normal,
                            const engine::Vector2& uv, const engine::Color& color = engine::Color::White());
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int submesh = 0);

    // Appends `other`, its vertices moved by `transform`; submesh i of the
    // other lands in submesh i + submeshOffset.
    void Append(const MeshData& other, const engine::Matrix4& transform = engine::Matrix4(1.f),
                int submeshOffset = 0);
    // Every vertex moved by `transform` (normals rotated with it).
    void Transform(const engine::Matrix4& transform);
    // Every vertex colour multiplied by `tint`.
    void Tint(const engine::Color& tint);

    // Smallest and largest corner of the positions; both zero when empty.
    engine::Vector3 Min() const;
    engine::Vector3 Max() const;
    // Length of the longest triangle edge (physics likes them moderate).
    float LongestEdge() const;
    // Faults that would upset the renderer or the physics: indices past the
    // vertices, attribute lists of the wrong length, non-finite numbers,
    // triangles of zero area. Empty when the mesh is sound.
    std::vector<std::string> Problems() const;
};

} // namespace content
