#pragma once
// A pooled particle effect: it ends by going back to the object pool.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

class ParticleController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle; // its own, taken at creation

    // Back to the pool at once; an effect may fade out first instead.
    virtual void Disable();

    void OnCreate() override;
};
