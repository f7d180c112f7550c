#pragma once
// One particle of a ParticleSystem, readable and writable one by one (the
// strobe lights place theirs by hand).

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

struct Particle {
    Vector3 position{0, 0, 0}; // in the system's simulation space
    Vector3 velocity{0, 0, 0};
    float startSize = 0.2f;
    Color32 startColor{255, 255, 255, 255};
    float remainingLifetime = 1.f; // dies at 0
    float startLifetime = 1.f;
};

} // namespace engine
