#pragma once
// The strobe bar's lights as particles of one particle system, one per
// light, placed by hand from the decal list: the left-hand lights in its
// first half, the right-hand ones in its second. The strobe animations
// light and hide them, and colour them, through animation events.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Particle.h"
#include "game/Bus/ParticleDecalData.h"

#include <functional>
#include <vector>

namespace engine {
class ParticleSystem;
}

enum class eStrobeSide { ALL = 0, LEFT = 1, RIGHT = 2 };

class StrobeLightController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> strobeParticleSystem; // among its children, found at creation
    std::vector<engine::Particle> particles;                  // one per light
    int maxDecal = 6;                                         // the number of lights, from decalData
    std::vector<ParticleDecalData> decalData;
    // The source of random colours: a point of the gradient from 0 to 1.
    std::function<engine::Color(float)> colorGradient;

    // Lights one half of the bar, or all of it; the other lights keep
    // what they showed.
    void DisplayParticle(eStrobeSide side);
    // Every light goes transparent and the bar's glow is hidden.
    void HideParticle(eStrobeSide side);
    void HideAllParticle();
    void RandomColor();        // each light its own colour
    void UniformRandomColor(); // one colour for all
    void ChangeColor(const engine::Color& c);
    // A set-up tool: mirrors the lights given across the bar's middle
    // (x negated), last first, after them.
    void Mirror();

    void OnCreate() override;

private:
    engine::Color GradientAt(float t) const;
    void Show(bool shown);
};
