/*
 * Assembles a terminal under one root: the hall, the meeting point, the animated marker and the
 * trigger zone that carries TerminalBehaviour. The root is placed first and held inactive while
 * the children are made and the behaviour is wired to the meeting point and the marker, then
 * switched on as the last step. Positions are local to a frame whose origin lies on the sidewalk,
 * so heights meant from the road have the kerb height taken off. The caller gets the behaviour on
 * the zone, not the root.
 */
#include "content/prefabs/TerminalPrefab.h"

#include "content/meshes/MeshUpload.h"
#include "content/prefabs/StationArt.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/CheckSpeed/TerminalBehaviour.h"
#include "game/Essentials/GameLayers.h"

#include <algorithm>
#include <cctype>

namespace content {

using engine::SceneObject;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

// The marker bobs and turns slowly, to catch the eye.
std::shared_ptr<engine::AnimatorController> MarkerController() {
    // One controller serves every terminal. The curves find their target by the child name
    // "Chevron", which must match the object made in Build. The turn covers 360 degrees in 4.8 s,
    // 75 a second, and both curves end in the pose they began with, so a repeat shows no jump.
    static const auto controller = [] {
        auto hover = engine::AnimationClip::Create("Hover", true);
        engine::AnimationCurve bob;
        bob.AddKey({0.f, 0.f, 0.f, 0.f});
        bob.AddKey({0.8f, 0.35f, 0.f, 0.f});
        bob.AddKey({1.6f, 0.f, 0.f, 0.f});
        hover->SetCurve("Chevron", "localPosition.y", bob);
        hover->SetCurve("Chevron", "localEulerAngles.y",
                        engine::AnimationCurve::Linear(0.f, 0.f, 4.8f, 360.f));
        hover->SetLength(4.8f);
        auto c = engine::AnimatorController::Create();
        c->AddState("Hover", hover);
        return c;
    }();
    return controller;
}

std::string Upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

TerminalBehaviour* TerminalPrefab::Build(const std::string& map, const Vector3& ground, float heading,
                                         const StationLayout& layout, float serving,
                                         const std::optional<Vector3>& meetingPoint, SceneObject* parent) {
    SceneObject* root = SceneObject::Create("Terminal " + map, parent);
    // AddComponent comes before the fields are filled in, so the tree stays inactive until the
    // behaviour is complete.
    root->SetActive(false);
    root->GetTransform().SetPositionAndRotation(ground, Math::Euler(0.f, heading, 0.f));

    SceneObject* building = SceneObject::Create("Building", root);
    // The mesh data is kept in a local because it is used twice: once for the upload and once to
    // measure the camera box.
    const MeshData hall = StationMeshes::Terminal(layout);
    StationArt::Draw(*building, MeshUpload::ToMesh(hall, "Terminal " + map));
    StationArt::KeepCameraOut(*building, hall, layout.kerb);
    StationArt::Label(*building, "TERMINAL " + Upper(map), Vector3(-1.1f, 6.35f, 0.f), 0.55f);

    SceneObject* meeting = SceneObject::Create("Meeting point", root);
    // A given point is in world space and the fallback is local to the root. The root must already
    // stand in its final place here, or moving it later would carry the world point along.
    if (meetingPoint)
        meeting->GetTransform().SetPosition(*meetingPoint);
    else
        meeting->GetTransform().SetLocalPosition(StationMeshes::TerminalEntrance());

    SceneObject* instruction = SceneObject::Create("Instruction", root);
    // Over the middle of the kerb lane. With a kerb 0.15 high, 6 above the road becomes 5.85 above
    // the sidewalk origin.
    instruction->GetTransform().SetLocalPosition(
        Vector3(layout.kerb + layout.laneWidth * 0.5f, MARKER_HEIGHT - layout.kerbHeight, 0.f));
    // The animation writes the chevron's local height from 0 upwards, so the height above the road
    // sits on the parent. Animating the parent itself would overwrite it.
    SceneObject* chevron = SceneObject::Create("Chevron", instruction);
    StationArt::Draw(*chevron, StationArt::Marker(), StationArt::MarkerMaterial())->castShadows = false;
    instruction->AddComponent<engine::Animator>()->SetController(MarkerController());

    // The zone over the lanes it serves; its +x points at the road.
    SceneObject* zone = SceneObject::Create("Zone", root);
    zone->SetLayer(GameLayers::ZONE);
    // The box is placed by its centre: with the kerb at 2 and 7 served, the centre is at 5.5 and
    // the zone spans 2 to 9. Half its height less the kerb height puts its underside on the road.
    zone->GetTransform().SetLocalPosition(
        Vector3(layout.kerb + serving * 0.5f, ZONE_HEIGHT * 0.5f - layout.kerbHeight, 0.f));
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(serving, ZONE_HEIGHT, StationMeshes::TERMINAL_LENGTH));
    box->SetTrigger(true);
    auto* terminal = zone->AddComponent<TerminalBehaviour>();
    terminal->map = map;
    terminal->rendevouzPoint = meeting->AddComponent<PassengerWaypoint>();
    terminal->instruction = instruction;
    terminal->speedThreshold = SPEED_THRESHOLD;
    terminal->checkIteration = CHECK_ITERATION;
    root->SetActive(true);
    return terminal;
}

} // namespace content
