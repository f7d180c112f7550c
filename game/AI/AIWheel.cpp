/*
 * Turns the wheel once per frame; a mover not assigned beforehand is looked up among the parents.
 */
#include "game/AI/AIWheel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/AI/SimpleAI.h"

void AIWheel::OnCreate() {
    if (!ai) ai = GetComponentInParent<SimpleAI>();
}

void AIWheel::OnUpdate() {
    const SimpleAI* mover = ai.Get();
    if (mover && mover->canMove) GetTransform().Rotate(rotation * mover->speed);
}
