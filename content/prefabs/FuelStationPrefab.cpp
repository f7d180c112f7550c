/*
 * Assembles a fuel station from a layout and hands back the speed-check component of its pump.
 * Build places an inactive root, hangs the drawn art with its labels and a separate trigger zone
 * under it, and switches the root on last, once the zone's settings are in place. The mesh comes
 * from a cache shared between stations, while the scene objects are made anew on each call.
 */
#include "content/prefabs/FuelStationPrefab.h"

#include "content/meshes/FuelStationMeshes.h"
#include "content/meshes/MeshUpload.h"
#include "content/prefabs/StationArt.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/CheckSpeed/PomBehaviour.h"
#include "game/Essentials/GameLayers.h"

#include <cmath>
#include <map>
#include <memory>

namespace content {

using engine::SceneObject;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

std::shared_ptr<engine::Mesh> StationMesh(const StationLayout& layout) {
    // Maps share a handful of sidewalk widths and lanes: one mesh each.
    static std::map<std::pair<long, long>, std::shared_ptr<engine::Mesh>> meshes;
    // The key is in whole centimetres, so kerbs of 2.504 m and 2.5 m both round to 250 and share a
    // mesh. The static map keeps its meshes until the program ends.
    auto& mesh = meshes[{std::lround(layout.kerb * 100.f), std::lround(layout.laneWidth * 100.f)}];
    if (!mesh) mesh = MeshUpload::ToMesh(FuelStationMeshes::Station(layout), "Fuel station");
    return mesh;
}

} // namespace

PomBehaviour* FuelStationPrefab::Build(const Vector3& ground, float heading, const StationLayout& layout,
                                       SceneObject* parent) {
    SceneObject* root = SceneObject::Create("SPBU", parent);
    root->SetActive(false);
    root->GetTransform().SetPositionAndRotation(ground, Math::Euler(0.f, heading, 0.f));

    SceneObject* art = SceneObject::Create("Station", root);
    StationArt::Draw(*art, StationMesh(layout));
    const engine::Color white(0.97f, 0.97f, 0.95f);
    const engine::Color blue(0.1f, 0.32f, 0.7f);
    const Vector3 board = FuelStationMeshes::PylonBoard(layout) + Vector3(0.02f, 0.f, 0.f);
    StationArt::Label(*art, "SPBU", board + Vector3(0.f, 1.1f, 0.f), 0.34f, white);
    StationArt::Label(*art, "BENSIN", board + Vector3(0.f, 0.25f, 0.f), 0.2f, blue);
    StationArt::Label(*art, "250 / L", board + Vector3(0.f, -0.6f, 0.f), 0.26f,
                      engine::Color(0.8f, 0.1f, 0.1f));
    StationArt::Label(*art, "SPBU 24 JAM", FuelStationMeshes::Fascia(layout) + Vector3(0.02f, 0.f, 0.f),
                      0.22f, blue);

    // The zone over the kerb lane beside the island: -y at the road, +z up.
    SceneObject* zone = SceneObject::Create("Pump zone", root);
    zone->SetLayer(GameLayers::ZONE);
    // The origin lies on the sidewalk, kerbHeight above the road; subtracting that puts the box's
    // bottom on the road. With a 0.15 m kerb the centre is at 1.85 and the box spans -0.15 to
    // 3.85.
    zone->GetTransform().SetLocalPosition(
        Vector3(layout.kerb + layout.laneWidth * 0.5f, ZONE_HEIGHT * 0.5f - layout.kerbHeight, 0.f));
    // Local z turns up and local y away from the road, leaving local x along it; the box size
    // below is in these turned axes.
    zone->GetTransform().SetLocalRotation(Math::LookRotation(Math::UP, -Math::RIGHT));
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(ZONE_LENGTH, layout.laneWidth, ZONE_HEIGHT)); // along the road, across it, up
    box->SetTrigger(true);
    auto* pom = zone->AddComponent<PomBehaviour>();
    pom->speedThreshold = SPEED_THRESHOLD;
    pom->checkIteration = CHECK_ITERATION;
    root->SetActive(true);
    return pom;
}

} // namespace content
