/*
 * Keeps a mesh's vertices and triangles in memory and copies them to GL buffers when they are
 * needed for drawing. Setters change the memory side and set dirty_; BindForDraw() makes the GL
 * objects if the context has none, calls Upload() when dirty_ is set, and attaches the index and
 * instance buffers. Vertices come before the other data, because attributes and indices are
 * checked against their count. Pieces() has an answer only after an upload.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderLayout.h"

#include <GLES3/gl3.h>

namespace engine {

Mesh::~Mesh() {
    // After a context change these numbers may belong to other objects or to none, so they are
    // deleted only under the generation that made them.
    if (vao_ && generation_ == GraphicsDevice::ContextGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        const GLuint buffers[] = {vbo_, ibo_, pieceIbo_};
        // pieceIbo_ stands last in the array, so a count of 2 leaves it out.
        glDeleteBuffers(pieceIbo_ ? 3 : 2, buffers);
    }
}

// GL names are left out, so the copy makes buffers of its own and neither destructor deletes the
// other's.
std::shared_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_shared<Mesh>();
    copy->name = name + " (copy)";
    copy->positions_ = positions_;
    copy->normals_ = normals_;
    copy->uvs_ = uvs_;
    copy->colors_ = colors_;
    copy->submeshes_ = submeshes_;
    copy->bounds_ = bounds_;
    return copy;
}

// Attributes whose count still fits are kept: after moving the points of a mesh, its normals are
// the old ones until RecalculateNormals() or SetNormals().
void Mesh::SetVertices(std::vector<Vector3> positions) {
    positions_ = std::move(positions);
    // Attributes of another count would read past their end.
    if (normals_.size() != positions_.size()) normals_.clear();
    if (uvs_.size() != positions_.size()) uvs_.clear();
    if (colors_.size() != positions_.size()) colors_.clear();
    RecalculateBounds();
    dirty_ = true;
}

namespace {
// An empty list passes and removes the attribute, for which Upload() then writes a default. Three
// normals for four vertices are refused, and the earlier ones stay.
template <class T> bool SameCount(const Mesh& mesh, const std::vector<T>& values, const char* what) {
    if (values.empty() || static_cast<int>(values.size()) == mesh.VertexCount()) return true;
    Log::Error("mesh ", mesh.name, ": ", values.size(), " ", what, " for ", mesh.VertexCount(),
               " vertices; ignored");
    return false;
}
} // namespace

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (!SameCount(*this, normals, "normals")) return;
    normals_ = std::move(normals);
    dirty_ = true;
}

void Mesh::SetUVs(std::vector<Vector2> uvs) {
    if (!SameCount(*this, uvs, "texture coordinates")) return;
    uvs_ = std::move(uvs);
    dirty_ = true;
}

void Mesh::SetColors(std::vector<Color> colors) {
    if (!SameCount(*this, colors, "colours")) return;
    colors_ = std::move(colors);
    dirty_ = true;
}

void Mesh::SetSubMeshCount(int count) {
    // At least one submesh remains. Shrinking drops the triangles of the last ones, growing adds
    // empty ones.
    if (count < 1) count = 1;
    submeshes_.resize(static_cast<std::size_t>(count));
    dirty_ = true;
}

// The checks come before any change, so a refused list leaves the mesh as it was. Setting submesh
// 3 of a mesh that has one makes four, with 1 and 2 empty.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh) {
    if (submesh < 0 || submesh > 255) {
        Log::Error("mesh ", name, ": submesh ", submesh, " is out of range");
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("mesh ", name, ": ", indices.size(), " indices do not make whole triangles; ignored");
        return;
    }
    for (std::uint32_t i : indices) {
        if (i >= positions_.size()) {
            Log::Error("mesh ", name, ": index ", i, " is past its ", positions_.size(),
                       " vertices; ignored");
            return;
        }
    }
    if (submesh >= SubMeshCount()) SetSubMeshCount(submesh + 1);
    submeshes_[static_cast<std::size_t>(submesh)] = std::move(indices);
    dirty_ = true;
}

const std::vector<std::uint32_t>& Mesh::Triangles(int submesh) const {
    // A reference is returned, so the empty list has to outlive the call.
    static const std::vector<std::uint32_t> none;
    if (submesh < 0 || submesh >= SubMeshCount()) return none;
    return submeshes_[static_cast<std::size_t>(submesh)];
}

int Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (const auto& s : submeshes_)
        n += s.size();
    return static_cast<int>(n / 3);
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(positions_.size(), Vector3(0));
    for (const auto& indices : submeshes_) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3& a = positions_[indices[i]];
            const Vector3& b = positions_[indices[i + 1]];
            const Vector3& c = positions_[indices[i + 2]];
            // Clockwise seen from the front, as the left-handed axes make it.
            const Vector3 n = glm::cross(b - a, c - a);
            // The cross product is added at its full length, twice the triangle's area, so large
            // triangles weigh more. For a at the origin, b at (0, 0, 1) and c at (1, 0, 0) it is
            // (0, 1, 0), straight up.
            normals[indices[i]] += n;
            normals[indices[i + 1]] += n;
            normals[indices[i + 2]] += n;
        }
    }
    for (auto& n : normals)
        n = Math::SafeNormalize(n, Vector3(0, 1, 0));
    normals_ = std::move(normals);
    dirty_ = true;
}

void Mesh::RecalculateBounds() {
    if (positions_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out: points with x from 5 to 7 would otherwise
    // span 0 to 7.
    Vector3 lo = positions_[0], hi = positions_[0];
    for (const auto& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    submeshes_.assign(1, {});
    bounds_ = Bounds();
    dirty_ = true;
}

// In bytes, as glDrawElements() takes it. After submeshes of 6 and 3 indices, submesh 2 starts at
// 9 * 4 = 36. This fits the piece buffer too, as long as MeshPieces::Cut() keeps the number of
// indices.
std::size_t Mesh::IndexOffset(int submesh) const {
    std::size_t offset = 0;
    for (int i = 0; i < submesh && i < SubMeshCount(); ++i)
        offset += submeshes_[static_cast<std::size_t>(i)].size();
    return offset * sizeof(std::uint32_t);
}

int Mesh::IndexCount(int submesh) const {
    return static_cast<int>(Triangles(submesh).size());
}

const std::vector<MeshPiece>& Mesh::Pieces(int submesh) const {
    static const std::vector<MeshPiece> none;
    // While dirty_ is set the pieces describe older triangles, so none are given until
    // BindForDraw() has uploaded.
    if (dirty_ || submesh < 0 || static_cast<std::size_t>(submesh) >= pieces_.size()) return none;
    return pieces_[static_cast<std::size_t>(submesh)];
}

// Returns false without binding anything when there is no device or nothing to draw. On true the
// vertex array stays bound for the caller's draw call.
bool Mesh::BindForDraw(unsigned instanceBuffer, bool inPieces) {
    if (!GraphicsDevice::Current() || positions_.empty() || TriangleCount() == 0) return false;
    if (!vao_ || generation_ != GraphicsDevice::ContextGeneration()) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        // The old piece buffer's name belongs to the earlier context; without this reset Upload()
        // would write to it or delete it.
        pieceIbo_ = 0;
        generation_ = GraphicsDevice::ContextGeneration();
        dirty_ = true;
        boundInstanceBuffer_ = 0;
    }
    // Has to come first, because the index buffer and attribute pointers set below and in Upload()
    // are stored in the bound vertex array.
    glBindVertexArray(vao_);
    if (dirty_) Upload();
    // A mesh that was not cut has no piece buffer and is drawn from the ordinary one.
    const unsigned indices = inPieces && pieceIbo_ ? pieceIbo_ : ibo_;
    if (boundIbo_ != indices) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        boundIbo_ = indices;
    }
    // An attribute pointer remembers the buffer bound when it was set, so another buffer means
    // setting all eight again. They are four floats each: number 3 starts at byte 3 * 4 * 4 = 48.
    // The divisor of 1 moves them on once per instance, not per vertex.
    if (boundInstanceBuffer_ != instanceBuffer) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const GLsizei stride = RenderLayout::INSTANCE_FLOATS * sizeof(float);
        for (unsigned i = 0; i < 8; ++i) {
            const unsigned location = RenderLayout::MODEL + i;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(
                location, 4, GL_FLOAT, GL_FALSE, stride,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i) * 4 * sizeof(float)));
            glVertexAttribDivisor(location, 1);
        }
        boundInstanceBuffer_ = instanceBuffer;
    }
    return true;
}

// Packs a vertex as position, normal, texture coordinates and colour, 12 floats in a row. The
// indices written here, the offsets given to attrib() and RenderLayout::VERTEX_FLOATS must change
// together.
void Mesh::Upload() {
    const std::size_t n = positions_.size();
    std::vector<float> data(n * RenderLayout::VERTEX_FLOATS);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &data[i * RenderLayout::VERTEX_FLOATS];
        const Vector3 p = positions_[i];
        const Vector3 nn = normals_.empty() ? Vector3(0, 1, 0) : normals_[i];
        const Vector2 uv = uvs_.empty() ? Vector2(0) : uvs_[i];
        const Color c = colors_.empty() ? Color::White() : colors_[i];
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
        v[3] = nn.x;
        v[4] = nn.y;
        v[5] = nn.z;
        v[6] = uv.x;
        v[7] = uv.y;
        v[8] = c.r;
        v[9] = c.g;
        v[10] = c.b;
        v[11] = c.a;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = RenderLayout::VERTEX_FLOATS * sizeof(float);
    auto attrib = [&](unsigned location, int size, int offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, size, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offsetFloats * sizeof(float))));
    };
    attrib(RenderLayout::POSITION, 3, 0);
    attrib(RenderLayout::NORMAL, 3, 3);
    attrib(RenderLayout::UV, 2, 6);
    attrib(RenderLayout::COLOR, 4, 8);

    // The triangles as they were given, and, for the shadow's casters, each
    // submesh in pieces of ground. The view keeps the first order: it is
    // the content's own, and drawn in it the pixels cost what they did.
    std::vector<std::uint32_t> indices;
    std::vector<std::uint32_t> inPieces;
    pieces_.clear();
    bool cut = false;
    for (const auto& s : submeshes_) {
        indices.insert(indices.end(), s.begin(), s.end());
        // Cut() gets a copy to reorder, so submeshes_ keeps the order it was given.
        std::vector<std::uint32_t> sorted = s;
        pieces_.push_back(MeshPieces::Cut(positions_, sorted));
        // One submesh in pieces is enough to need the second buffer, which then holds the uncut
        // ones as well, so offsets agree in both.
        cut = cut || !pieces_.back().empty();
        inPieces.insert(inPieces.end(), sorted.begin(), sorted.end());
    }
    const auto put = [](GLuint buffer, const std::vector<std::uint32_t>& data) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(std::uint32_t)),
                     data.data(), GL_STATIC_DRAW);
    };
    if (cut) {
        if (!pieceIbo_) glGenBuffers(1, &pieceIbo_);
        put(pieceIbo_, inPieces);
    } else if (pieceIbo_) {
        glDeleteBuffers(1, &pieceIbo_);
        pieceIbo_ = 0;
    }
    // Written last, so that ibo_ is what the vertex array is left with and boundIbo_ tells the
    // truth.
    put(ibo_, indices);
    boundIbo_ = ibo_;
    dirty_ = false;
}

} // namespace engine
