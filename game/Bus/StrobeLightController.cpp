/*
 * Drives a particle system from two parallel lists: decalData holds what the lights should look
 * like, particles what is sent to the system. OnCreate builds the particles transparent and
 * registers the operations by name. DisplayParticle copies decal values into the particles and
 * submits them, and HideParticle submits them with zero alpha. The colour methods write to
 * decalData alone, so a new colour appears at the next DisplayParticle.
 */
#include "game/Bus/StrobeLightController.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace {

// The lights stand still and stay until hidden.
constexpr float HELD = 1e9f;

} // namespace

void StrobeLightController::OnCreate() {
    strobeParticleSystem = GetComponentInChildren<engine::ParticleSystem>(true);
    // The light count is fixed here, so lights added to decalData beforehand, by Mirror for
    // instance, are counted and get a particle.
    maxDecal = static_cast<int>(decalData.size());
    particles.assign(decalData.size(), engine::Particle{});
    for (std::size_t i = 0; i < decalData.size(); ++i) {
        engine::Particle& p = particles[i];
        p.position = decalData[i].position;
        p.startSize = decalData[i].size;
        engine::Color c = decalData[i].color;
        // Transparent but with position and size in place, so the lights start dark until
        // DisplayParticle gives them their colour.
        c.a = 0.f;
        p.startColor = engine::Color32::From(c);
        p.remainingLifetime = p.startLifetime = HELD;
    }
    RegisterOperation("DisplayParticle", &StrobeLightController::DisplayParticle);
    RegisterOperation("HideParticle", &StrobeLightController::HideParticle);
    RegisterOperation("HideAllParticle", &StrobeLightController::HideAllParticle);
    RegisterOperation("RandomColor", &StrobeLightController::RandomColor);
    RegisterOperation("UniformRandomColor", &StrobeLightController::UniformRandomColor);
    RegisterOperation("ChangeColor", &StrobeLightController::ChangeColor);
}

void StrobeLightController::DisplayParticle(eStrobeSide side) {
    // With 6 lights LEFT covers 0 to 2 and RIGHT 3 to 5. An odd count gives the extra light to the
    // right: of 7, LEFT takes 0 to 2 and RIGHT 3 to 6.
    const int half = maxDecal / 2;
    int first = 0, last = maxDecal;
    if (side == eStrobeSide::LEFT) {
        last = half;
    } else if (side == eStrobeSide::RIGHT) {
        first = half;
    }
    // The decal list may have been changed after creation (Mirror): light
    // only what both lists hold.
    last = std::min(last, static_cast<int>(std::min(particles.size(), decalData.size())));
    for (int i = first; i < last; ++i) {
        const ParticleDecalData& d = decalData[static_cast<std::size_t>(i)];
        engine::Particle& p = particles[static_cast<std::size_t>(i)];
        p.position = d.position;
        p.startSize = d.size;
        p.startColor = engine::Color32::From(d.color);
        p.remainingLifetime = p.startLifetime = HELD;
    }
    Show(true);
    // The whole list is submitted, not just the range lit, so the other side's particles go along
    // with the state they had.
    if (engine::ParticleSystem* ps = strobeParticleSystem.Get()) ps->SetParticles(particles);
}

void StrobeLightController::HideParticle(eStrobeSide /*side*/) {
    for (std::size_t i = 0; i < particles.size() && i < decalData.size(); ++i) {
        engine::Color c = decalData[i].color;
        c.a = 0.f;
        particles[i].startColor = engine::Color32::From(c);
    }
    if (engine::ParticleSystem* ps = strobeParticleSystem.Get()) ps->SetParticles(particles);
    // The transparent particles are submitted before the system is switched off, so switching it
    // on again does not bring back the old lights.
    Show(false);
}

void StrobeLightController::HideAllParticle() {
    HideParticle(eStrobeSide::ALL);
}

void StrobeLightController::RandomColor() {
    for (ParticleDecalData& d : decalData)
        d.color = GradientAt(engine::Random::Value());
}

void StrobeLightController::UniformRandomColor() {
    ChangeColor(GradientAt(engine::Random::Value()));
}

// Replaces the colours held in decalData; earlier ones are not kept.
void StrobeLightController::ChangeColor(const engine::Color& c) {
    for (ParticleDecalData& d : decalData)
        d.color = c;
}

void StrobeLightController::Mirror() {
    // The count is taken before the loop because the list grows inside it. Lights at x = -3, -2,
    // -1 gain copies at 1, 2, 3, which puts the originals in the first half and the mirrored ones
    // in the second, as DisplayParticle splits them.
    const std::size_t count = decalData.size();
    for (std::size_t i = count; i-- > 0;) {
        // A copy by value, since push_back may reallocate the list and would leave a reference
        // into it dangling.
        ParticleDecalData copy = decalData[i];
        copy.position.x = -copy.position.x;
        decalData.push_back(copy);
    }
}

engine::Color StrobeLightController::GradientAt(float t) const {
    // Without a gradient function the random colours come out white; calling an empty
    // std::function would throw.
    return colorGradient ? colorGradient(t) : engine::Color::White();
}

void StrobeLightController::Show(bool shown) {
    // The system is switched rather than its object, which may be the bar's own.
    if (engine::ParticleSystem* ps = strobeParticleSystem.Get()) ps->SetEnabled(shown);
}
