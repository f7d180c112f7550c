#pragma once
// Camera-facing sprites born at a rate, moving with a speed and gravity,
// changing colour and size over their life. Simulated in the animation
// phase of the frame, drawn with the transparent things.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/RandomStream.h"
#include "engine/render/Particle.h"

#include <memory>
#include <vector>

namespace engine {

class Material;

enum class eParticleShape { Point, Sphere, Box, Cone };
enum class eSimulationSpace { Local, World };

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    float emissionRate = 10.f; // particles per second while playing
    float startLifetime = 2.f;
    float startSpeed = 5.f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    // Multiplies the start colour and size from birth to death.
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    float sizeOverLifetimeEnd = 1.f;
    float gravityModifier = 0.f; // 1 falls at 9.81 m/s²
    int maxParticles = 1000;
    eSimulationSpace simulationSpace = eSimulationSpace::Local;
    // Where particles are born and which way they start (along the
    // object's forward for a cone, outwards for a sphere).
    eParticleShape shape = eParticleShape::Cone;
    float shapeRadius = 0.5f;
    Vector3 shapeBoxSize{1, 1, 1};
    float shapeAngle = 25.f; // cone half angle, degrees
    // Sprites drawn stretched along their velocity by this factor (rain); 0 keeps them square.
    float velocityStretch = 0.f;
    // A "Particle" material; null draws soft round white sprites additively.
    std::shared_ptr<Material> material;

    void Play();
    // Stops emitting; what lives keeps flying unless cleared.
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return playing_; }
    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    // Replaces the living particles (at most maxParticles).
    void SetParticles(std::vector<Particle> particles);

    // Advances the simulation; the renderer calls it every frame.
    void Simulate(float dt);
    void Seed(unsigned seed) { random_.Seed(seed); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Particle Spawn();
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitDebt_ = 0.f;
    RandomStream random_{12345u};
};

} // namespace engine
