#include "game/HumanNPC/PoliceBehaviour.h"

#include "engine/core/SceneObject.h"
#include "game/AI/Waypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/WalkStep.h"

void PoliceBehaviour::OnCreate() {
    startPosition_ = GetTransform().LocalPosition();
    startRotation_ = GetTransform().LocalRotation();
}

void PoliceBehaviour::OnEnable() {
    // Each ticket is a walk of its own: back to where the props stand him.
    GetTransform().SetLocalPosition(startPosition_);
    GetTransform().SetLocalRotation(startRotation_);
    canMove = true;
    target = BusElementAssistant::Driver();
    if (NPCAnimation* a = anim.Get()) a->Play(WALK_ANIMATION);
}

void PoliceBehaviour::OnUpdate() {
    if (!canMove) return;
    const Waypoint* goal = target.Get();
    if (!goal) {
        canMove = false; // a bus without its window point: he stays put
        return;
    }
    const engine::Vector3 to = goal->GetTransform().Position();
    targetRotation = WalkStep::Toward(GetTransform(), to, speed);
    if (engine::Math::Distance(GetTransform().Position(), to) < ARRIVED) {
        if (NPCAnimation* a = anim.Get()) a->Play(STAND_ANIMATION);
        canMove = false;
    }
}
