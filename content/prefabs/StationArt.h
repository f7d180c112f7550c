#pragma once
// What stops and terminals are drawn with: their vertex-coloured meshes
// on the GPU, made once and shared (every shelter draws as one instanced
// batch), the one material they all use, and the name boards' lettering.

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class SceneObject;
} // namespace engine

namespace content {

struct MeshData;
struct StationLayout;

class StationArt {
public:
    static const std::shared_ptr<engine::Mesh>& Shelter();
    static std::shared_ptr<engine::Mesh> StopKerb(float kerbHeight);
    static const std::shared_ptr<engine::Mesh>& Marker();
    static const std::shared_ptr<engine::Material>& Material();
    static const std::shared_ptr<engine::Material>& MarkerMaterial();

    static engine::MeshRenderer* Draw(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
                                      std::shared_ptr<engine::Material> material = nullptr);
    // A box on the "Scenery" layer round what of `mesh` stands above the
    // sidewalk and back from `kerb`, so that the driving camera keeps out of
    // a shelter or a hall and not out of the paint on the road.
    static void KeepCameraOut(engine::SceneObject& object, const MeshData& mesh, float kerb);
    // Lettering on a board at `at`, readable from the road (+x).
    static void Label(engine::SceneObject& parent, const std::string& text, const engine::Vector3& at,
                      float size, const engine::Color& color = engine::Color(0.08f, 0.2f, 0.45f));
};

} // namespace content
