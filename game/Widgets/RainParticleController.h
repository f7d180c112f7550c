#pragma once
// The rain around the bus: taken from the pool it fades its emission in,
// and when told to end it keeps falling while the emission fades out,
// then goes back to the pool.

#include "game/Widgets/ParticleController.h"

class RainParticleController : public ParticleController {
public:
    // A fade is done within this many particles a second of its target.
    static constexpr float SETTLED_RATE = 10.f;
    static constexpr float FADE_IN_SPEED = 0.2f; // share of the way per second
    static constexpr float FADE_OUT_SPEED = 0.6f;

    float emissionRateLimit = 500.f; // particles a second in full rain
    float emissionRate = 0.f;
    float targetRate = 0.f;
    bool isCalculate = false;
    float speed = 0.f;

    void Disable() override;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void ApplyRate();
};
