#pragma once
// Moves a mesh's texture coordinates into one cell of a 4 x 4 texture
// atlas, so that many props share one texture and one draw.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Mesh;
class MeshFilter;
} // namespace engine

class AtlasUV : public engine::Component {
public:
    static constexpr int CELLS = 4; // a side of the atlas
    static constexpr float CELL = 1.f / CELLS;

    engine::Ref<engine::MeshFilter> meshFilter;
    int xIndex = 0, yIndex = 0;
    std::vector<engine::Vector2> originalUV;
    std::vector<engine::Vector2> newUV;
    // Work on this object's own copy of the mesh rather than the shared one.
    bool isInstance = false;

    // The mesh's coordinates become newUV.
    void SetUV();
    // ... or originalUV again.
    void ResetUV();
    // Set-up tools: keep the mesh's coordinates as the original, and work
    // out newUV for the cell (the mesh itself changes only with SetUV).
    void GetUV();
    void RepositionUV();

    void OnEnable() override;

private:
    std::shared_ptr<engine::Mesh> TargetMesh();
    void FindHolders();
};
