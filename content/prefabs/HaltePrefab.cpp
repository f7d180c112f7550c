/*
 * Assembles a bus stop and, separately, the detector that fills it with people. Build makes the
 * shelter and kerb art, then a trigger zone carrying the HalteBehaviour, then the spawn points,
 * which are registered with that component as they are made. AddDetector takes the finished stop
 * and wires a trigger of its own to Populate, so Build has to come first.
 */
#include "content/prefabs/HaltePrefab.h"

#include "content/prefabs/StationArt.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/CheckSpeed/HalteBehaviour.h"
#include "game/Essentials/GameLayers.h"
#include "game/Essentials/PlayerDetector.h"
#include "game/HumanNPC/HumanSpawnPoint.h"

#include <algorithm>

namespace content {

using engine::SceneObject;
using engine::Vector3;
namespace Math = engine::Math;

HalteBehaviour* HaltePrefab::Build(const std::string& title, const Vector3& ground, float heading,
                                   const StationLayout& layout, float serving, SceneObject* parent) {
    SceneObject* root = SceneObject::Create("Halte " + title, parent);
    root->SetActive(false);
    root->GetTransform().SetPositionAndRotation(ground, Math::Euler(0.f, heading, 0.f));

    SceneObject* shelter = SceneObject::Create("Shelter", root);
    StationArt::Draw(*shelter, StationArt::Shelter());
    StationArt::KeepCameraOut(*shelter, StationMeshes::Shelter(), layout.kerb);
    SceneObject* kerb = SceneObject::Create("Kerb", root);
    kerb->GetTransform().SetLocalPosition(Vector3(layout.kerb, 0.f, ZONE_MIDDLE));
    StationArt::Draw(*kerb, StationArt::StopKerb(layout.kerbHeight));
    StationArt::Label(*shelter, "HALTE " + title, Vector3(0.985f, 2.69f, 0.f), 0.16f);

    // The zone: turned so that its -y points at the road and its +z up.
    SceneObject* zone = SceneObject::Create("Zone", root);
    zone->SetLayer(GameLayers::ZONE);
    // Across the road the box runs from the kerb to kerb + serving; along it, 26 m centred on -4
    // covers z from -17 to 9. Taking off kerbHeight lowers its bottom from the sidewalk to the
    // road.
    zone->GetTransform().SetLocalPosition(
        Vector3(layout.kerb + serving * 0.5f, ZONE_HEIGHT * 0.5f - layout.kerbHeight, ZONE_MIDDLE));
    zone->GetTransform().SetLocalRotation(Math::LookRotation(Math::UP, -Math::RIGHT));
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(ZONE_LENGTH, serving, ZONE_HEIGHT)); // along the road, across it, up
    box->SetTrigger(true);
    auto* halte = zone->AddComponent<HalteBehaviour>();
    halte->maxNPC = MAX_NPC;
    halte->speedThreshold = SPEED_THRESHOLD;
    halte->checkIteration = CHECK_ITERATION;

    // Three on the bench; three standing between the shelter and the kerb.
    auto Place = [&](const Vector3& at, int animation) {
        // The name uses the list's size before the new point is added, so the spots are numbered
        // from 0. There are as many spots as MAX_NPC; change the two together.
        SceneObject* o = SceneObject::Create("Spawn " + std::to_string(halte->spawnPoint.size()), root);
        o->GetTransform().SetLocalPosition(at);
        auto* point = o->AddComponent<HumanSpawnPoint>();
        point->defaultAnimation = animation;
        halte->spawnPoint.emplace_back(point);
    };
    for (float z : {-1.15f, 0.f, 1.15f})
        Place(Vector3(StationMeshes::BENCH_X, 0.f, z), 1);
    // The inner max keeps the upper bound from falling below 0.5, since std::clamp is undefined
    // when its bounds cross. A 3 m kerb gives 1.35 and people at 1.35, 1.8 and 1.2; a 1 m kerb
    // gives 0.5, and the third spot, at 0.35, is held at 0.4 by the max below.
    const float standing = std::clamp(layout.kerb * 0.45f, 0.5f, std::max(0.5f, layout.kerb - 0.6f));
    const float spread[3][2] = {{0.f, -1.9f}, {0.45f, 0.6f}, {-0.15f, 2.1f}};
    for (const auto& s : spread)
        Place(Vector3(std::max(0.4f, standing + s[0]), 0.f, s[1]), 0);
    root->SetActive(true);
    return halte;
}

PlayerDetector* HaltePrefab::AddDetector(HalteBehaviour& halte, const Vector3& ground, float heading,
                                         float width, SceneObject* parent) {
    // The component sits on the zone, whose parent is the stop's root, so the name becomes
    // "Detector Halte ..." with the title. A halte whose owner has no parent would break this
    // line.
    SceneObject* o = SceneObject::Create("Detector " + halte.Owner().Parent()->Name(), parent);
    o->SetLayer(GameLayers::ZONE);
    // Raising the centre by 2 m stands the 4 m tall box on the given ground point.
    o->GetTransform().SetPositionAndRotation(ground + Vector3(0.f, 2.f, 0.f), Math::Euler(0.f, heading, 0.f));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(width, 4.f, 3.f));
    box->SetTrigger(true);
    auto* detector = o->AddComponent<PlayerDetector>();
    detector->OnPlayerEnter.AddSceneListener(&halte, &HalteBehaviour::Populate);
    return detector;
}

} // namespace content
