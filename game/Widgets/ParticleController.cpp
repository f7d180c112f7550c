/*
 * Takes its particle system at creation and registers Disable by name; as Disable is virtual, a
 * derived effect can put off the recycling.
 */
#include "game/Widgets/ParticleController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/Essentials/ObjectPool.h"

void ParticleController::OnCreate() {
    particle = GetComponent<engine::ParticleSystem>();
    RegisterOperation("Disable", &ParticleController::Disable);
}

void ParticleController::Disable() {
    ObjectPool::Recycle(this);
}
