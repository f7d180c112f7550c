#pragma once
// A static triangle mesh: roads, kerbs, buildings. Meshes only make sense
// without a RigidBody above them; under one they are left out with an
// error. Long triangles are split so that no edge exceeds MAX_EDGE, which
// keeps contacts against small bodies precise.
//
// Given its triangles before it takes part in a world (a scene being built
// over frames), it builds its shape at once, so that the scene's coming to
// life does not pay for every mesh's bounding tree in one frame: a city's
// took half a second there.

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

class btTriangleIndexVertexArray;

namespace engine {

class MeshCollider : public Collider {
public:
    static constexpr float MAX_EDGE = 8.f;

    MeshCollider();
    ~MeshCollider() override;

    // Vertices in the object's local space; three indices per triangle.
    // Indices out of range and degenerate triangles are dropped with a warning.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    // Triangles in the built shape, after splitting (0 before it is built).
    int BuiltTriangleCount() const { return static_cast<int>(builtIndices_.size() / 3); }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) override;
    float Volume(const Vector3& scale) const override;
    bool IsStaticOnly() const override { return true; }

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale);

    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
    // What the built shape points into; kept alive with it.
    std::vector<float> builtVertices_;
    std::vector<int> builtIndices_;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface_;
    // Built ahead for the scale the object had then; taken by the first
    // CreateShape of that scale.
    std::unique_ptr<btCollisionShape> prebuilt_;
    Vector3 prebuiltScale_{1.f};
};

} // namespace engine
