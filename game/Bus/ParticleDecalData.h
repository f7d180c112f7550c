#pragma once
// One hand-placed light of a particle system: where it sits (in the
// system's space), how big it is and its colour.

#include "engine/core/Math.h"

struct ParticleDecalData {
    engine::Vector3 position{0.f};
    float size = 0.1f;
    engine::Color color = engine::Color::White();

    ParticleDecalData() = default;
    ParticleDecalData(const engine::Vector3& position_, float size_, const engine::Color& color_)
        : position(position_), size(size_), color(color_) {}
};
