/*
 * Eases emissionRate toward targetRate each frame while isCalculate is set. OnEnable and Disable
 * only choose the goal and speed; OnUpdate does the fading and, after a fade to 0, the recycling.
 */
#include "game/Widgets/RainParticleController.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/Essentials/ObjectPool.h"

#include <cmath>

void RainParticleController::OnEnable() {
    // A reused effect still holds the rate of its last use, so it starts again from none.
    emissionRate = 0.f;
    ApplyRate();
    speed = FADE_IN_SPEED;
    targetRate = emissionRateLimit;
    isCalculate = true;
}

void RainParticleController::OnUpdate() {
    if (!isCalculate) return;
    emissionRate += (targetRate - emissionRate) * engine::Math::Clamp01(engine::Time::DeltaTime() * speed);
    ApplyRate();
    // The steps shrink near the goal, so a margin ends the fade: with the default limit of 500,
    // fading in stops above 490.
    if (std::abs(emissionRate - targetRate) < SETTLED_RATE) {
        isCalculate = false;
        // Faded out: back to the pool, with the last drops.
        if (targetRate == 0.f) ObjectPool::Recycle(this);
    }
}

void RainParticleController::Disable() {
    targetRate = 0.f;
    isCalculate = true;
    speed = FADE_OUT_SPEED;
}

void RainParticleController::ApplyRate() {
    if (engine::ParticleSystem* p = particle.Get()) p->emissionRate = emissionRate;
}
