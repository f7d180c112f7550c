/*
 * Builds the shared meshes and materials for stops and terminals and hangs them on scene objects.
 * Each shared item is a function-local static, created on the first call and kept for the rest of
 * the run, so callers hold references or shared pointers to one copy. Draw puts a mesh on an
 * object, with the common station material as the default. KeepCameraOut and Label each add a
 * child object of their own, so the object they are given keeps its layer and transform.
 */
#include "content/prefabs/StationArt.h"

#include "content/meshes/MeshUpload.h"
#include "content/meshes/StationMeshes.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/Essentials/GameLayers.h"

#include <cmath>
#include <map>

namespace content {

const std::shared_ptr<engine::Mesh>& StationArt::Shelter() {
    static const auto mesh = MeshUpload::ToMesh(StationMeshes::Shelter(), "Halte shelter");
    return mesh;
}

std::shared_ptr<engine::Mesh> StationArt::StopKerb(float kerbHeight) {
    // Maps share a handful of kerb heights: one mesh each.
    static std::map<long, std::shared_ptr<engine::Mesh>> meshes;
    // The key is the height in whole millimetres, because floats that differ by rounding noise
    // would miss each other in a map: 0.15 and 0.1500001 both give 150. The first height to arrive
    // under a key shapes the mesh for all later ones.
    auto& mesh = meshes[std::lround(kerbHeight * 1000.f)];
    if (!mesh) mesh = MeshUpload::ToMesh(StationMeshes::KerbPaint(18.f, kerbHeight), "Halte kerb");
    return mesh;
}

const std::shared_ptr<engine::Mesh>& StationArt::Marker() {
    static const auto mesh = MeshUpload::ToMesh(StationMeshes::Marker(), "Terminal marker");
    return mesh;
}

const std::shared_ptr<engine::Material>& StationArt::Material() {
    static const auto material = [] {
        auto m = engine::Material::Create("Lit");
        m->name = "Station";
        return m;
    }();
    return material;
}

const std::shared_ptr<engine::Material>& StationArt::MarkerMaterial() {
    static const auto material = [] {
        auto m = engine::Material::Create("Lit");
        m->name = "Terminal marker";
        m->SetColor("_EmissionColor", engine::Color(0.1f, 0.6f, 0.2f)); // seen from afar, day or night
        return m;
    }();
    return material;
}

engine::MeshRenderer* StationArt::Draw(engine::SceneObject& object, std::shared_ptr<engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material) {
    auto* r = object.AddComponent<engine::MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->materials = {material ? std::move(material) : Material()};
    return r;
}

// Works on the mesh's own coordinates, so `object` must be the one that draws `mesh`, or share its
// frame. Vertices alone are tested: at a kerb of 2, a point at x 1, y 0.2 is dropped as too low
// and one at x 2.5, y 3 as over the road.
void StationArt::KeepCameraOut(engine::SceneObject& object, const MeshData& mesh, float kerb) {
    constexpr float ABOVE_THE_SIDEWALK = 0.3f;
    bool any = false;
    engine::Bounds box;
    for (const engine::Vector3& p : mesh.positions) {
        if (p.y < ABOVE_THE_SIDEWALK || p.x > kerb) continue;
        // The box starts at the first point kept. Growing a default box instead could pull in a
        // place where the mesh has nothing.
        if (!any) box = engine::Bounds(p, engine::Vector3(0.f));
        box.Encapsulate(p);
        any = true;
    }
    // A mesh with nothing above the threshold gets no child and no collider, rather than an empty
    // box.
    if (!any) return;
    engine::SceneObject* sight = engine::SceneObject::Create("Sight", &object);
    sight->SetLayer(GameLayers::SCENERY);
    auto* collider = sight->AddComponent<engine::BoxCollider>();
    collider->SetCenter(box.center);
    collider->SetSize(box.Size());
}

void StationArt::Label(engine::SceneObject& parent, const std::string& text, const engine::Vector3& at,
                       float size, const engine::Color& color) {
    engine::SceneObject* o = engine::SceneObject::Create("Label", &parent);
    o->GetTransform().SetLocalPosition(at);
    // Lettering reads from its -z side: turned to face the road.
    o->GetTransform().SetLocalEulerAngles({0.f, -90.f, 0.f});
    auto* label = o->AddComponent<engine::TextMesh>();
    label->SetCharacterSize(size);
    label->SetColor(color);
    label->SetText(text);
}

} // namespace content
