/*
 * Places a conductor in the bus's stairwell together with the waypoints he walks between. Kerb,
 * Step and Inside derive three points from the bus's shape, and Build turns them into linked
 * nodes, then creates the figure at the inside point. Path and figure are siblings under the
 * model, so the nodes ride with the bus but do not move when he walks.
 */
#include "content/prefabs/KernekPrefab.h"

#include "content/prefabs/PersonAnimations.h"
#include "content/prefabs/PersonRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/HumanNPC/KernekBehaviour.h"
#include "game/HumanNPC/NPCAnimation.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

// The door is on the bus's left, at negative x. With a half width of 1.25 m the three points lie
// at x = -2.0, -0.95 and -0.53, from the kerb inwards.
Vector3 KernekPrefab::Kerb(const BusShape& s) {
    // Ahead of the door's front edge, clear of the passengers' way in.
    return Vector3(-s.HalfWidth() - 0.75f, 0.15f, s.doorFront + 0.45f);
}

Vector3 KernekPrefab::Step(const BusShape& s) {
    return Vector3(-s.HalfWidth() + 0.3f, 0.42f, s.doorFront - 0.25f);
}

Vector3 KernekPrefab::Inside(const BusShape& s) {
    return Vector3(-s.HalfWidth() + 0.72f, s.cabinFloor, s.doorFront - 0.12f);
}

KernekBehaviour* KernekPrefab::Build(SceneObject& model, const BusShape& s) {
    SceneObject* path = SceneObject::Create("Kernek path", &model);
    auto Node = [&](const char* name, const Vector3& at) {
        SceneObject* o = SceneObject::Create(name, path);
        o->GetTransform().SetLocalPosition(at);
        return o->AddComponent<PassengerWaypoint>();
    };
    PassengerWaypoint* kerb = Node("Kernek kerb", Kerb(s));
    PassengerWaypoint* step = Node("Kernek step", Step(s));
    PassengerWaypoint* inside = Node("Kernek inside", Inside(s));
    // nextTargets leads inwards from kerb to step to inside, and previousTarget leads back out.
    // The two ends have no link beyond them.
    kerb->nextTargets = {step};
    step->nextTargets = {inside};
    inside->previousTarget = {step};
    step->previousTarget = {kerb};

    SceneObject* root = SceneObject::Create("Kernek", &model);
    root->SetActive(false);
    root->GetTransform().SetLocalPosition(Inside(s));
    root->GetTransform().SetLocalEulerAngles({0.f, 90.f, 0.f}); // across the stairwell
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(PersonAnimations::ConductorController());
    auto* animation = root->AddComponent<NPCAnimation>();
    animation->clipName = PersonAnimations::ConductorClips();
    // The starting clip matches the starting position, which is the inside point.
    animation->defaultClip = KernekBehaviour::INSIDE_ANIMATION;
    PersonRig::Build(*root, eBodyCut::Conductor, PersonRig::Clothes(eBodyCut::Conductor).front());
    auto* kernek = root->AddComponent<KernekBehaviour>();
    kernek->anim = animation;
    // Only the step is handed over; the kerb and inside nodes are tied to it through its links.
    kernek->stairWaypoint = step;
    kernek->doorWaypoint = step;
    kernek->speed = SPEED;
    root->SetActive(true);
    return kernek;
}

} // namespace content
