#pragma once
// Triangles with positions, normals, texture coordinates and colours, split
// into submeshes (one material each). Changes are uploaded on the next draw.

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshPieces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    // A copy of the data with its own GPU buffers (an object's own mesh).
    std::shared_ptr<Mesh> Clone() const;

    std::string name;

    const std::vector<Vector3>& Vertices() const { return positions_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector2>& UVs() const { return uvs_; }
    const std::vector<Color>& Colors() const { return colors_; }
    int VertexCount() const { return static_cast<int>(positions_.size()); }
    // Setting vertices recalculates the bounds. Normals, UVs and colours of
    // another count than the vertices are refused (logged) and left as they were.
    void SetVertices(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);

    int SubMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    // Triangles as index triples; indices past the vertices are refused (logged).
    void SetTriangles(std::vector<std::uint32_t> indices, int submesh = 0);
    const std::vector<std::uint32_t>& Triangles(int submesh = 0) const;
    int TriangleCount() const;

    // Smooth normals from the triangles (shared vertices average their faces).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }
    void Clear();

    // Renderer side: binds the mesh's vertex array with the given buffer as
    // its per-instance attributes; false with no context or no triangles.
    // `inPieces` binds the indices cut into pieces of ground (Pieces) where
    // the mesh has them, else its triangles in the order they were given.
    bool BindForDraw(unsigned instanceBuffer, bool inPieces = false);
    // Byte offset and count of a submesh's indices in the bound index buffer.
    std::size_t IndexOffset(int submesh) const;
    int IndexCount(int submesh) const;
    // The pieces of ground a large submesh's indices are cut into when it is
    // uploaded (MeshPieces; offsets within the submesh, in the indices bound
    // `inPieces`): empty when it is drawn whole, or not uploaded yet.
    const std::vector<MeshPiece>& Pieces(int submesh) const;

private:
    void Upload();

    std::vector<Vector3> positions_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> submeshes_{1};
    std::vector<std::vector<MeshPiece>> pieces_;
    Bounds bounds_;

    bool dirty_ = true;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ibo_ = 0;
    unsigned pieceIbo_ = 0; // 0 when no submesh is cut
    unsigned boundIbo_ = 0;
    unsigned boundInstanceBuffer_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace engine
