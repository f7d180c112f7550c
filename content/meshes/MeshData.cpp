/*
 * Stores, merges, moves and checks indexed triangles. Positions, normals, texture coordinates and
 * colours are parallel arrays joined by vertex index, and each submesh lists indices in threes.
 * AddVertex keeps the arrays in step and returns the index that AddTriangle expects. The arrays
 * are public and can be filled by other means, so Append, LongestEdge and Problems allow for
 * missing attributes or bad indices.
 */
#include "content/meshes/MeshData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content {

using engine::Color;
using engine::Matrix4;
using engine::Vector2;
using engine::Vector3;

// Whole-number division leaves out an incomplete triple at the end of a list.
std::size_t MeshData::TriangleCount() const {
    std::size_t count = 0;
    for (const auto& list : submeshes)
        count += list.size() / 3;
    return count;
}

// Only ever grows the list, so asking for a smaller count loses no triangles.
void MeshData::EnsureSubmeshes(int count) {
    if (count > static_cast<int>(submeshes.size())) submeshes.resize(static_cast<std::size_t>(count));
}

// All four arrays must grow together, since the returned index is used for each of them.
std::uint32_t MeshData::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                                  const Color& color) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

// Creates the submesh if needed; `submesh` must not be negative. Indices are stored unchecked, and
// Problems reports those out of range.
void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, int submesh) {
    EnsureSubmeshes(submesh + 1);
    auto& list = submeshes[static_cast<std::size_t>(submesh)];
    list.push_back(a);
    list.push_back(b);
    list.push_back(c);
}

// `other` must be a different mesh, as its size is read while this one grows. `submeshOffset` must
// not be negative.
void MeshData::Append(const MeshData& other, const Matrix4& transform, int submeshOffset) {
    // Taken before any vertex is added: with 10 vertices already here, index 3 of `other` becomes
    // 13.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // The inverse transpose keeps normals square to their faces under uneven scaling, where the
    // plain matrix would tilt them. The transform must be invertible, so no axis may be scaled to
    // zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(Vector3(transform * engine::Vector4(other.positions[i], 1.f)));
        // Short attribute lists are filled with up, (0, 0) and white, so every new position gets a
        // full set.
        normals.push_back(i < other.normals.size() ? Vector3(engine::Math::SafeNormalize(
                                                         normalMatrix * other.normals[i], Vector3(0, 1, 0)))
                                                   : Vector3(0, 1, 0));
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vector2(0, 0));
        colors.push_back(i < other.colors.size() ? other.colors[i] : Color::White());
    }
    EnsureSubmeshes(static_cast<int>(other.submeshes.size()) + submeshOffset);
    for (std::size_t s = 0; s < other.submeshes.size(); ++s) {
        auto& list = submeshes[s + static_cast<std::size_t>(submeshOffset)];
        for (std::uint32_t index : other.submeshes[s])
            list.push_back(index + base);
    }
}

// Uses the same normal rule as Append, so this transform must be invertible too.
void MeshData::Transform(const Matrix4& transform) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (auto& p : positions)
        p = Vector3(transform * engine::Vector4(p, 1.f));
    for (auto& n : normals)
        n = engine::Math::SafeNormalize(normalMatrix * n, Vector3(0, 1, 0));
}

// Multiplies alpha as well, and repeated tints accumulate.
void MeshData::Tint(const Color& tint) {
    for (auto& c : colors)
        c = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
}

// Counts every vertex, including those no triangle uses.
Vector3 MeshData::Min() const {
    if (positions.empty()) return Vector3(0.f);
    Vector3 m(std::numeric_limits<float>::max());
    for (const auto& p : positions)
        m = glm::min(m, p);
    return m;
}

Vector3 MeshData::Max() const {
    if (positions.empty()) return Vector3(0.f);
    // lowest() is the most negative float; min() is the smallest positive one and would win over a
    // mesh lying wholly below zero.
    Vector3 m(std::numeric_limits<float>::lowest());
    for (const auto& p : positions)
        m = glm::max(m, p);
    return m;
}

float MeshData::LongestEdge() const {
    float longest = 0.f;
    for (const auto& list : submeshes)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            // Triangles with bad indices are skipped, so a damaged mesh can still be measured.
            if (list[i] >= positions.size() || list[i + 1] >= positions.size() ||
                list[i + 2] >= positions.size())
                continue;
            const Vector3& a = positions[list[i]];
            const Vector3& b = positions[list[i + 1]];
            const Vector3& c = positions[list[i + 2]];
            longest = std::max({longest, glm::length(b - a), glm::length(c - b), glm::length(a - c)});
        }
    return longest;
}

// Each kind of fault is reported once, however many vertices or triangles show it.
std::vector<std::string> MeshData::Problems() const {
    std::vector<std::string> problems;
    const std::size_t n = positions.size();
    if (normals.size() != n) problems.push_back("normals do not match the vertices");
    if (uvs.size() != n) problems.push_back("texture coordinates do not match the vertices");
    if (colors.size() != n) problems.push_back("colours do not match the vertices");
    for (const auto& p : positions)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            problems.push_back("a vertex position is not a finite number");
            break;
        }
    bool badIndex = false, degenerate = false, ragged = false;
    for (const auto& list : submeshes) {
        if (list.size() % 3 != 0) ragged = true;
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            if (list[i] >= n || list[i + 1] >= n || list[i + 2] >= n) {
                badIndex = true;
                // Must skip before the positions are read below, as the index lies past their end.
                continue;
            }
            const Vector3 cross = glm::cross(positions[list[i + 1]] - positions[list[i]],
                                             positions[list[i + 2]] - positions[list[i]]);
            // The cross product's length is twice the area. Comparisons with NaN are false, so
            // non-finite corners are left to the check above.
            if (glm::length(cross) < 1e-8f) degenerate = true;
        }
    }
    if (ragged) problems.push_back("an index list is not made of whole triangles");
    if (badIndex) problems.push_back("a triangle points past the vertices");
    if (degenerate) problems.push_back("a triangle has no area");
    return problems;
}

} // namespace content
