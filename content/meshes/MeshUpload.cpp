/*
 * Copies MeshData's arrays into engine objects: a render mesh that keeps its submeshes apart, or a
 * collider that merges them.
 */
#include "content/meshes/MeshUpload.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace content {

std::shared_ptr<engine::Mesh> MeshUpload::ToMesh(const MeshData& data, const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->SetVertices(data.positions);
    mesh->SetNormals(data.normals);
    mesh->SetUVs(data.uvs);
    mesh->SetColors(data.colors);
    // The count is set before the loop hands over each triangle list by its submesh index.
    mesh->SetSubMeshCount(static_cast<int>(data.submeshes.size()));
    for (std::size_t i = 0; i < data.submeshes.size(); ++i)
        mesh->SetTriangles(data.submeshes[i], static_cast<int>(i));
    return mesh;
}

engine::MeshCollider* MeshUpload::AddCollider(engine::SceneObject& object, const MeshData& data) {
    // The lists are joined without an offset because the submeshes index one shared position
    // array.
    std::vector<std::uint32_t> indices;
    for (const auto& list : data.submeshes)
        indices.insert(indices.end(), list.begin(), list.end());
    auto* collider = object.AddComponent<engine::MeshCollider>();
    collider->SetTriangles(data.positions, std::move(indices));
    return collider;
}

} // namespace content
