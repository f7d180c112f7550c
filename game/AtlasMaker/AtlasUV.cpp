/*
 * Writes one of two stored sets of coordinates to a mesh, either on this object's copy or on the
 * shared one. Set-up runs GetUV, RepositionUV, then SetUV; afterwards enabling the object applies
 * the stored newUV. Both writers demand one coordinate per vertex.
 */
#include "game/AtlasMaker/AtlasUV.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

void AtlasUV::OnEnable() {
    if (!newUV.empty()) SetUV();
}

void AtlasUV::FindHolders() {
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
}

std::shared_ptr<engine::Mesh> AtlasUV::TargetMesh() {
    engine::MeshFilter* filter = meshFilter.Get();
    if (!filter) return nullptr;
    // Writing to the shared mesh shows on every object that uses it.
    return isInstance ? filter->OwnMesh() : filter->sharedMesh;
}

void AtlasUV::SetUV() {
    FindHolders();
    std::shared_ptr<engine::Mesh> mesh = TargetMesh();
    if (!mesh) return;
    if (newUV.size() != static_cast<std::size_t>(mesh->VertexCount())) {
        // Coordinates worked out for another mesh would scramble this one.
        engine::Log::Warning("atlas uv of ", Name(), ": ", newUV.size(), " coordinates for ",
                             static_cast<std::size_t>(mesh->VertexCount()), " vertices; left as it is");
        return;
    }
    mesh->SetUVs(newUV);
}

void AtlasUV::ResetUV() {
    std::shared_ptr<engine::Mesh> mesh = TargetMesh();
    // The size test also covers an original that was never stored: its empty list leaves the mesh
    // alone.
    if (!mesh || originalUV.size() != static_cast<std::size_t>(mesh->VertexCount())) return;
    mesh->SetUVs(originalUV);
}

void AtlasUV::GetUV() {
    FindHolders();
    std::shared_ptr<engine::Mesh> mesh = TargetMesh();
    if (!mesh) return;
    engine::Log::Info("atlas uv of ", Name(), ": ", mesh->UVs().size(), " coordinates");
    originalUV = mesh->UVs();
}

void AtlasUV::RepositionUV() {
    // Starts from the original again; otherwise a second call would shrink coordinates that
    // already lie in a cell.
    ResetUV();
    std::shared_ptr<engine::Mesh> mesh = TargetMesh();
    if (!mesh) return;
    newUV = mesh->UVs();
    const engine::Vector2 cell(static_cast<float>(xIndex) * CELL, static_cast<float>(yIndex) * CELL);
    // For cell (2, 1), the point (0.5, 0.5) becomes (0.125 + 0.5, 0.125 + 0.25) = (0.625, 0.375).
    for (engine::Vector2& uv : newUV)
        uv = uv * CELL + cell;
}
