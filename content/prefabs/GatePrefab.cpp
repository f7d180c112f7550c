/*
 * Builds lane barriers and the canopy of a toll plaza out of scene objects, colliders and drawn
 * art. The builders start from Root, which returns an inactive object, and switch it on once
 * everything is attached. Both kinds of barrier get their blocker, ray pivot and gate component
 * from the Barrier template, then add their own visible parts. The gate component sits on the root
 * and is what the caller receives; the canopy has no behaviour of its own, so its root is returned
 * instead.
 */
#include "content/prefabs/GatePrefab.h"

#include "content/meshes/MeshUpload.h"
#include "content/meshes/RoadRuleMeshes.h"
#include "content/prefabs/RoadRuleArt.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/EnvironmentElement/StopGate.h"
#include "game/EnvironmentElement/TollGate.h"
#include "game/Essentials/GameLayers.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

SceneObject* Child(const std::string& name, SceneObject* parent, const Vector3& local = Vector3(0.f)) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(local);
    return o;
}

// The pieces every barrier has: the blocker the gate moves, the pivot, and
// the gate's scene values.
template <class G> G* Barrier(SceneObject* root, float laneWidth) {
    // The box is centred on the blocker and 1.1 m tall, so at a height of 1 m it covers 0.45 to
    // 1.55 m above the road. It stops 15 cm short of each lane edge.
    SceneObject* blocker = Child("Blocker", root, Vector3(0.f, GatePrefab::BLOCKER_HEIGHT, 0.f));
    blocker->SetLayer(GameLayers::ROAD);
    blocker->AddComponent<engine::BoxCollider>()->SetSize(Vector3(laneWidth - 0.3f, 1.1f, 0.3f));
    SceneObject* pivot = Child("Pivot", root, Vector3(0.f, GatePrefab::PIVOT_HEIGHT, 0.f));
    // The pitch and the ray lengths belong together: from 5 m up, an 8 m ray sloping down at 35
    // degrees drops about 4.6 m and ends some 0.4 m above the road, roughly 6.5 m up the lane.
    pivot->GetTransform().SetLocalEulerAngles(Vector3(GatePrefab::PIVOT_PITCH, 0.f, 0.f));
    // G can be any component with the fields set here; nothing else ties the template to the two
    // gate types.
    G* gate = root->AddComponent<G>();
    gate->gate = blocker;
    gate->pivot = pivot;
    gate->vehicleLayers = engine::Layers::Bit(GameLayers::PLAYER) | engine::Layers::Bit(GameLayers::TRAFFIC);
    gate->closeRayLength = GatePrefab::CLOSE_RAY;
    gate->openRayLength = GatePrefab::OPEN_RAY;
    gate->openRayDegree1 = GatePrefab::OPEN_RAY_DEGREE1;
    gate->openRayDegree2 = 0.f;
    return gate;
}

// The caller must call SetActive(true) when it has finished building, or the object stays switched
// off.
SceneObject* Root(const std::string& name, const Vector3& ground, float heading, SceneObject* parent) {
    SceneObject* root = SceneObject::Create(name, parent);
    root->SetActive(false);
    root->GetTransform().SetPositionAndRotation(ground, Math::Euler(0.f, heading, 0.f));
    return root;
}

} // namespace

StopGate* GatePrefab::BuildBarrier(const Vector3& ground, float heading, float laneWidth,
                                   SceneObject* parent) {
    SceneObject* root = Root("Barrier gate", ground, heading, parent);
    StopGate* gate = Barrier<StopGate>(root, laneWidth);
    // The pole is the blocker itself here: it jumps up when the gate opens.
    SceneObject* pole = Child("Pole", gate->gate.Get(), Vector3(-laneWidth * 0.5f + 0.1f, 0.f, 0.f));
    // As a child of the blocker the pole follows every move the gate makes, while the post hangs
    // on the root and stays put. A 3.5 m lane puts the pole's origin at x = -1.65 with a 3.2 m
    // arm.
    RoadRuleArt::Draw(*pole, RoadRuleArt::Arm(laneWidth - 0.3f));
    SceneObject* post = Child("Post", root, Vector3(-laneWidth * 0.5f - 0.15f, 0.f, 0.f));
    RoadRuleArt::Draw(*post, RoadRuleArt::BarrierPost());
    root->SetActive(true);
    return gate;
}

TollGate* GatePrefab::BuildTollLane(const Vector3& ground, float heading, float laneWidth, float island,
                                    SceneObject* parent) {
    SceneObject* root = Root("Toll gate", ground, heading, parent);
    TollGate* gate = Barrier<TollGate>(root, laneWidth);
    // For a 3.5 m lane the hinge is at x = -1.7, just inside the lane's left edge at -1.75, and
    // the post 20 cm further out at -1.9.
    const float hinge = -laneWidth * 0.5f + 0.05f;
    if (island > 0.f) {
        // The booth's middle is one booth length before the line, so its collider ends half a
        // length short of the barrier.
        SceneObject* booth = Child("Booth", root, Vector3(-island, 0.f, -RoadRuleMeshes::BOOTH_LENGTH));
        RoadRuleArt::Draw(*booth, RoadRuleArt::TollBooth());
        booth->AddComponent<engine::BoxCollider>()->SetSize(
            Vector3(1.2f, 2.6f, RoadRuleMeshes::BOOTH_LENGTH));
        // The booth's origin is at ground level, so the 2.6 m box is raised by half its height to
        // stand on it.
        booth->GetComponent<engine::BoxCollider>()->SetCenter(Vector3(0.f, 1.3f, 0.f));
        booth->SetLayer(GameLayers::ROAD);
    }
    SceneObject* post = Child("Post", root, Vector3(hinge - 0.2f, 0.f, 0.f));
    RoadRuleArt::Draw(*post, RoadRuleArt::BarrierPost());
    // Unlike the plain barrier's pole, the arm hangs on the root and not on the blocker: its
    // Animator moves it, and the gate reaches that through plang.
    SceneObject* arm = Child("Arm", root, Vector3(hinge, 1.f, 0.f));
    RoadRuleArt::Draw(*arm, RoadRuleArt::Arm(laneWidth - 0.35f));
    auto* animator = arm->AddComponent<engine::Animator>();
    animator->SetController(RoadRuleArt::TollArm());
    gate->plang = animator;
    root->SetActive(true);
    return gate;
}

// A title starting with "TOL " loses those four characters before "GERBANG TOL " goes in front, so
// "TOL CIKAMPEK" and "CIKAMPEK" give the same sign. The match is case-sensitive. The root's name
// keeps the full title.
SceneObject* GatePrefab::BuildCanopy(const std::string& title, const Vector3& ground, float heading,
                                     float width, const std::vector<float>& columns, SceneObject* parent) {
    SceneObject* root = Root("Toll plaza " + title, ground, heading, parent);
    RoadRuleArt::Draw(
        *root, MeshUpload::ToMesh(RoadRuleMeshes::TollCanopy(width, PLAZA_DEPTH, columns), "Toll canopy"));
    // With a 14 m deep canopy the two names stand at z = -7.12 and 7.12, 12 cm beyond its edges.
    for (float side : {-1.f, 1.f}) {
        SceneObject* o =
            Child("Name", root,
                  Vector3(0.f, RoadRuleMeshes::CANOPY_HEIGHT + 0.5f, side * (PLAZA_DEPTH * 0.5f + 0.12f)));
        // Lettering reads from its -z side: each face to the traffic coming at it.
        o->GetTransform().SetLocalEulerAngles(Vector3(0.f, side < 0.f ? 0.f : 180.f, 0.f));
        auto* label = o->AddComponent<engine::TextMesh>();
        label->SetCharacterSize(0.55f);
        label->SetColor(engine::Color(1.f, 1.f, 1.f));
        label->SetAnchor(engine::eTextAnchor::MiddleCenter);
        // "tol-cikampek" reads GERBANG TOL CIKAMPEK.
        label->SetText("GERBANG TOL " + (title.rfind("TOL ", 0) == 0 ? title.substr(4) : title));
    }
    root->SetActive(true);
    return root;
}

} // namespace content
