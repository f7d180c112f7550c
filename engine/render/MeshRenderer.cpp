/*
 * Answers what to draw for an object: which mesh, which material for a submesh and which box in
 * the world. OnEnable and OnDisable enter it in the RenderRegistry and take it out. WorldBounds
 * asks GetMesh each time, so it follows a mesh swapped in the MeshFilter.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Renderers(), this);
}
void MeshRenderer::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Renderers(), this);
}

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
    if (mesh_) return mesh_;
    if (const MeshFilter* filter = GetComponent<MeshFilter>()) return filter->sharedMesh;
    return nullptr;
}

std::shared_ptr<Material> MeshRenderer::GetMaterial() const {
    return materials.empty() ? nullptr : materials[0];
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials.empty())
        materials.push_back(std::move(material));
    else
        materials[0] = std::move(material);
}

std::shared_ptr<Material> MeshRenderer::MaterialFor(int submesh) const {
    if (materials.empty()) return nullptr;
    // With 2 materials, submesh 1 and submesh 5 both take the second; a negative number takes the
    // first.
    const std::size_t i = submesh < 0 ? 0 : static_cast<std::size_t>(submesh);
    return materials[i < materials.size() ? i : materials.size() - 1];
}

Bounds MeshRenderer::WorldBounds() const {
    const auto mesh = GetMesh();
    // Without a mesh the bounds are a point at the object's position.
    if (!mesh) return Bounds(GetTransform().Position(), Vector3(0));
    return mesh->GetBounds().Transformed(GetTransform().LocalToWorld());
}

} // namespace engine
