/*
 * Each update copies the target's rotation; without a target nothing turns.
 */
#include "game/Essentials/SkyCamManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void SkyCamManager::OnUpdate() {
    if (engine::SceneObject* t = target.Get()) GetTransform().SetRotation(t->GetTransform().Rotation());
}
