/*
 * Builds a Bullet triangle mesh from vertices and indices. SetTriangles stores them and, outside a
 * world, builds the shape ahead of time; CreateShape hands that one out if the scale still matches
 * and otherwise builds anew. BuildShape scales, filters and splits the triangles into arrays this
 * collider owns. The Bullet shape only points into those arrays, so they must stay alive and
 * unchanged as long as it is used.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <array>
#include <cmath>

namespace engine {

namespace {

using Triangle = std::array<Vector3, 3>;

// Halves the longest edge until every edge is short enough. Neighbours
// that split the same edge get the same midpoint, so the surface stays closed.
void Split(const Triangle& t, std::vector<Triangle>& out, int depth) {
    int longest = 0;
    float best = 0.f;
    for (int i = 0; i < 3; ++i) {
        const Vector3 d = t[(i + 1) % 3] - t[i];
        // Squared lengths are enough to compare edges, and the limit below is squared to match.
        const float l = glm::dot(d, d);
        if (l > best) {
            best = l;
            longest = i;
        }
    }
    // The depth limit caps one triangle at 2^12 = 4096 pieces; pieces at that depth are kept even
    // if an edge is still too long.
    if (depth >= 12 || best <= MeshCollider::MAX_EDGE * MeshCollider::MAX_EDGE) {
        out.push_back(t);
        return;
    }
    const Vector3& a = t[longest];
    const Vector3& b = t[(longest + 1) % 3];
    const Vector3& c = t[(longest + 2) % 3];
    const Vector3 mid = (a + b) * 0.5f;
    // Both halves list their corners in the parent's winding order, so they face the same way.
    Split({a, mid, c}, out, depth + 1);
    Split({mid, b, c}, out, depth + 1);
}

} // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
    // The base destructor would leave the world too late: by then the arrays and mesh interface
    // under the shape are gone.
    LeaveWorld();
}

void MeshCollider::SetTriangles(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Warning("physics: mesh of '", Owner().Name(), "' has ", indices.size(),
                     " indices, not a multiple of 3; the last ones are dropped");
        // Seven indices become six, two whole triangles.
        indices.resize(indices.size() - indices.size() % 3);
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // It was made from the old triangles, and CreateShape would still hand it out at an equal
    // scale.
    prebuilt_.reset();
    // In a world, building here would overwrite the arrays under the shape in use, so the work is
    // left to CreateShape.
    if (!InWorld()) {
        const Vector3 s = GetTransform().LossyScale();
        // A mirrored object with scale (-1, 1, 1) is prebuilt at (1, 1, 1).
        prebuiltScale_ = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
        prebuilt_ = BuildShape(prebuiltScale_);
    }
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale) {
    // The match is exact, so any change of scale since SetTriangles means a rebuild. Moving the
    // shape out empties prebuilt_, so it is handed out once.
    if (prebuilt_ && prebuiltScale_ == scale) return std::move(prebuilt_);
    // What the prebuilt shape points into is about to be made again.
    prebuilt_.reset();
    return BuildShape(scale);
}

// Invalidates the shape built before, since it clears the data that shape points into. Returns
// null when no triangle is usable.
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
    builtVertices_.clear();
    builtIndices_.clear();
    meshInterface_.reset();
    std::vector<Triangle> triangles;
    int dropped = 0;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // Must come before the vertices are read below.
        if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) {
            ++dropped;
            continue;
        }
        // Scaling first makes the edge limit in Split apply to the final size.
        const Triangle t{vertices_[a] * scale, vertices_[b] * scale, vertices_[c] * scale};
        const Vector3 n = glm::cross(t[1] - t[0], t[2] - t[0]);
        // The cross product is twice the area. Legs of 0.5 mm at a right angle give 2.5e-7,
        // squared 6.25e-14, and are dropped. The negated test also drops NaN, for which every
        // comparison is false.
        if (!(glm::dot(n, n) > 1e-12f)) {
            ++dropped;
            continue;
        }
        Split(t, triangles, 0);
    }
    if (dropped > 0)
        Log::Warning("physics: mesh of '", Owner().Name(), "' has ", dropped,
                     " triangles with indices out of range or no area; they are dropped");
    if (triangles.empty()) {
        // A mesh given no data at all is simply empty and gets no warning.
        if (!indices_.empty() || !vertices_.empty())
            Log::Warning("physics: mesh of '", Owner().Name(), "' has no usable triangle");
        return nullptr;
    }
    builtVertices_.reserve(triangles.size() * 9);
    builtIndices_.reserve(triangles.size() * 3);
    for (const Triangle& t : triangles)
        for (const Vector3& v : t) {
            // Corners are not shared between triangles. With 12 floats stored, the next corner is
            // vertex 4.
            builtIndices_.push_back(static_cast<int>(builtVertices_.size() / 3));
            builtVertices_.insert(builtVertices_.end(), {v.x, v.y, v.z});
        }
    // Bullet keeps these pointers without copying, so neither array may grow or be cleared while
    // the shape is in use.
    meshInterface_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size()), builtIndices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(builtVertices_.size() / 3), builtVertices_.data(),
        static_cast<int>(3 * sizeof(float)));
    // The shape does not own the interface; `true` asks for the compressed bounding-box tree.
    return std::make_unique<btBvhTriangleMeshShape>(meshInterface_.get(), true);
}

float MeshCollider::Volume(const Vector3& /*scale*/) const {
    // Triangle meshes are static only, so there is no centre of mass to weigh.
    return 0.f;
}

} // namespace engine
