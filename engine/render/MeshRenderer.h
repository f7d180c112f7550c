#pragma once
// Draws a mesh with one material per submesh (the last material serves any
// submesh beyond the list). The mesh is its own, else its object's
// MeshFilter's. The components of its object hear OnBecameVisible when it
// comes into some camera's view and OnBecameInvisible when it leaves every
// camera's view.

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

#include <memory>
#include <vector>

namespace engine {

class Mesh;
class Material;

class MeshRenderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    bool receiveShadows = true;

    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // Its own mesh, else the MeshFilter's on its object, else null.
    std::shared_ptr<Mesh> GetMesh() const;

    // The first material (null when there is none).
    std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material);
    // Material drawn for a submesh.
    std::shared_ptr<Material> MaterialFor(int submesh) const;

    bool IsVisible() const { return visible_; }
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    std::shared_ptr<Mesh> mesh_;
    bool visible_ = false;
    bool seenThisFrame_ = false;
};

} // namespace engine
