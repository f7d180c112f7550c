#pragma once
// Hands MeshData to the engine: as a render mesh (submeshes kept, one
// material each) or as the triangles of a static mesh collider.

#include "content/meshes/MeshData.h"

#include <memory>
#include <string>

namespace engine {
class Mesh;
class MeshCollider;
class SceneObject;
} // namespace engine

namespace content {

class MeshUpload {
public:
    static std::shared_ptr<engine::Mesh> ToMesh(const MeshData& data, const std::string& name);
    // Every submesh's triangles in one collider on `object`.
    static engine::MeshCollider* AddCollider(engine::SceneObject& object, const MeshData& data);
};

} // namespace content
