/*
 * Walks the conductor along the door path's linked nodes, driven by the bus door events. Opening
 * and closing both go through SetOff, which sets the first node and the direction; OnUpdate then
 * steps towards the current node and Arrive picks the following one until the path ends.
 */
#include "game/HumanNPC/KernekBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/WalkStep.h"

KernekBehaviour::KernekBehaviour() {
    RegisterOperation("SetKernekTurun", &KernekBehaviour::SetKernekTurun);
    RegisterOperation("SetKernekNaik", &KernekBehaviour::SetKernekNaik);
    RegisterOperation("StopMoving", &KernekBehaviour::StopMoving);
}

void KernekBehaviour::OnEnable() {
    BusElementAssistant::OnBusDoorOpen.Subscribe(this, &KernekBehaviour::SetKernekTurun);
    BusElementAssistant::OnBusDoorClose.Subscribe(this, &KernekBehaviour::SetKernekNaik);
}

void KernekBehaviour::OnDisable() {
    // Undoes the subscriptions of OnEnable, so a disabled conductor gets no door events.
    BusElementAssistant::OnBusDoorOpen.Unsubscribe(this, &KernekBehaviour::SetKernekTurun);
    BusElementAssistant::OnBusDoorClose.Unsubscribe(this, &KernekBehaviour::SetKernekNaik);
}

void KernekBehaviour::SetOff(PassengerWaypoint* first, bool down) {
    targetWaypoint = first;
    canMove = true;
    isDown = down;
    if (NPCAnimation* a = anim.Get()) a->Play(WALK_ANIMATION);
}

void KernekBehaviour::SetKernekTurun() {
    SetOff(stairWaypoint.Get(), true);
}

void KernekBehaviour::SetKernekNaik() {
    SetOff(doorWaypoint.Get(), false);
}

void KernekBehaviour::StopMoving() {
    // Target and direction stay as they are, but the next door event starts a new walk anyway.
    canMove = false;
}

void KernekBehaviour::OnUpdate() {
    if (!canMove) return;
    const PassengerWaypoint* node = targetWaypoint.Get();
    if (!node) {
        canMove = false; // a bus without its door path: he stays put
        return;
    }
    const engine::Vector3 goal = node->GetTransform().Position();
    targetRotation = WalkStep::Toward(GetTransform(), goal, speed * engine::Time::DeltaTime());
    // Read again after the step, so arrival is judged from the new position. At 2 m/s and 0.02 s a
    // frame the step is 0.04 m, inside the 0.1 m arrival radius.
    const engine::Vector3 here = GetTransform().Position();
    if (engine::Math::Distance(here, goal) < ARRIVED) Arrive();
}

void KernekBehaviour::Arrive() {
    // The same links serve both ways: Prev leads down, Next leads in. OnUpdate has already made
    // sure the target exists.
    Waypoint* further = isDown ? targetWaypoint->Prev() : targetWaypoint->Next();
    if (!further) {
        if (NPCAnimation* a = anim.Get()) a->Play(isDown ? DOWN_ANIMATION : INSIDE_ANIMATION);
        canMove = false;
        return;
    }
    targetWaypoint = dynamic_cast<PassengerWaypoint*>(further);
}
