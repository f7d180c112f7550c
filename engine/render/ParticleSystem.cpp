/*
 * Keeps a list of particles that Simulate ages, moves and thins out before it adds the newborn.
 * Play and Stop switch only the emission by rate; Emit adds particles whether the system is
 * playing or not. Both ways of emitting go through Spawn, within the limit of maxParticles.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::OnCreate() {
    if (playOnAwake) playing_ = true;
}
void ParticleSystem::OnEnable() {
    RenderRegistry::Add(RenderRegistry::ParticleSystems(), this);
}
void ParticleSystem::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::ParticleSystems(), this);
}

void ParticleSystem::Play() {
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    // Forgets the fraction of a particle still owed, so the next Play starts from none.
    emitDebt_ = 0.f;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

float ParticleSystem::Random01() {
    return random_.Unit();
}

Particle ParticleSystem::Spawn() {
    Particle p;
    Vector3 dir(0, 0, 1);
    switch (shape) {
    case eParticleShape::Point:
        break;
    case eParticleShape::Sphere: {
        // An even z with an even angle spreads the directions evenly over the sphere.
        const float z = Random01() * 2.f - 1.f, a = Random01() * 2.f * Math::PI;
        const float r = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = Vector3(r * std::cos(a), r * std::sin(a), z);
        // The cube root fills the volume evenly: a random 0.5 already lands at 0.79 of the radius.
        p.position = dir * (shapeRadius * std::cbrt(Random01()));
        break;
    }
    case eParticleShape::Box:
        p.position = (Vector3(Random01(), Random01(), Random01()) - 0.5f) * shapeBoxSize;
        break;
    case eParticleShape::Cone: {
        // The square root fills the disc evenly: a random 0.25 gives half the radius.
        const float a = Random01() * 2.f * Math::PI, r = std::sqrt(Random01());
        // Stays below 90 degrees, where the tangent has no limit. Since r scales the spread, the
        // tilt grows from none at the axis to shapeAngle at the rim.
        const float spread = std::tan(Math::Clamp(shapeAngle, 0.f, 89.f) * Math::DEG2RAD);
        p.position = Vector3(std::cos(a), std::sin(a), 0) * (r * shapeRadius);
        dir = glm::normalize(Vector3(std::cos(a) * r * spread, std::sin(a) * r * spread, 1.f));
        break;
    }
    }
    p.velocity = dir * startSpeed;
    // World particles are placed once, at birth, and do not follow the object afterwards.
    if (simulationSpace == eSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(p.position);
        p.velocity = t.TransformDirection(p.velocity);
    }
    p.startSize = startSize;
    p.startColor = Color32::From(startColor);
    p.startLifetime = p.remainingLifetime = std::max(startLifetime, 1e-3f);
    return p;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // With 990 of 1000 alive, Emit(50) adds 10 and the other 40 are dropped, not owed.
    const int room = std::max(0, maxParticles - ParticleCount());
    for (int i = 0; i < std::min(count, room); ++i)
        particles_.push_back(Spawn());
}

void ParticleSystem::SetParticles(std::vector<Particle> particles) {
    if (maxParticles >= 0 && static_cast<int>(particles.size()) > maxParticles) {
        Log::Warning("particle system ", Name(), ": ", particles.size(), " particles set, keeping ",
                     maxParticles);
        particles.resize(static_cast<std::size_t>(maxParticles));
    }
    particles_ = std::move(particles);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    Vector3 gravity(0, -9.81f * gravityModifier, 0);
    // Local particles move in the object's space, so the world's down is turned into it; a tilted
    // object still has them fall straight.
    if (simulationSpace == eSimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // The dead leave first, which frees their places for this step's newborn.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.remainingLifetime <= 0.f; }),
                     particles_.end());
    if (playing_ && emissionRate > 0.f) {
        // At 10 a second and a step of 0.25 s, 2.5 are owed: 2 are born and 0.5 is carried, so the
        // next step bears 3.
        emitDebt_ += emissionRate * dt;
        const int whole = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(whole);
        Emit(whole);
    }
}

} // namespace engine
