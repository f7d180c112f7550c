// Particle systems: birth, life and death, hand-placed particles, drawing.

#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace rendertest {
namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::Vector3;

// Steps a particle system by calling Simulate directly, with no renderer involved, so its time
// moves exactly as far as a test asks.
class ParticleSim : public ::testing::Test {
protected:
    void SetUp() override {
        core.Scenes().Register("Test", [](engine::SceneBuild&) {});
        core.Scenes().Load("Test");
        system = engine::SceneObject::Create("Rain")->AddComponent<ParticleSystem>();
        system->startLifetime = 1.f;
        system->emissionRate = 100.f;
    }
    engine::Engine core;
    ParticleSystem* system = nullptr;
};

// The expected count is rate times the shorter of lifetime and elapsed time, held to the cap. At
// 100 a second, 0.5 s gives 50; a life of 0.25 s levels off at 25; 2 s of long-lived ones would
// give 200 but stops at 30.
TEST_F(ParticleSim, RateLifetimeAndCap) {
    struct Case {
        float rate, lifetime;
        int max;
        float seconds;
        int expected;
    };
    for (const Case c : {Case{100.f, 1.f, 1000, 0.5f, 50}, Case{100.f, 0.25f, 1000, 2.f, 25},
                         Case{100.f, 10.f, 30, 2.f, 30}, Case{0.f, 1.f, 1000, 1.f, 0}}) {
        // One system serves all the cases, so the particles of the last case must go first.
        system->Clear();
        system->emissionRate = c.rate;
        system->startLifetime = c.lifetime;
        system->maxParticles = c.max;
        // Rounded rather than truncated, so a product landing just under a whole number does not
        // lose a step.
        for (int i = 0; i < static_cast<int>(std::lround(c.seconds * 100.f)); ++i)
            system->Simulate(0.01f);
        EXPECT_NEAR(system->ParticleCount(), c.expected, 1) << "rate " << c.rate << " life " << c.lifetime;
    }
}

// With no start speed, gravity is the only source of velocity: 0.1 s at about 9.8 m/s² gives
// roughly -0.98, past the -0.9 asked for.
TEST_F(ParticleSim, StopKeepsWhatLivesAndGravityPulls) {
    system->startSpeed = 0.f;
    system->gravityModifier = 1.f;
    system->shape = engine::eParticleShape::Point;
    system->Simulate(0.1f);
    const int alive = system->ParticleCount();
    ASSERT_GT(alive, 0);
    system->Stop();
    system->Simulate(0.1f);
    EXPECT_EQ(system->ParticleCount(), alive);
    EXPECT_LT(system->GetParticles()[0].velocity.y, -0.9f);
    // Two seconds outlast the 1 s lifetime, and the stopped system bears no replacements.
    system->Simulate(2.f);
    EXPECT_EQ(system->ParticleCount(), 0);
    system->Play();
    system->Emit(5);
    // Passing true also removes living particles, unlike the plain Stop() above.
    system->Stop(true);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSim, HandPlacedParticlesStayAsSet) {
    system->emissionRate = 0.f;
    // Eight particles are handed over to a system that holds six, so index 3 is among those kept.
    system->maxParticles = 6;
    std::vector<engine::Particle> lights(8);
    for (std::size_t i = 0; i < lights.size(); ++i) {
        lights[i].position = {static_cast<float>(i), 0, 0};
        lights[i].remainingLifetime = lights[i].startLifetime = 1e6f;
    }
    system->SetParticles(lights);
    EXPECT_EQ(system->ParticleCount(), 6) << "no more than the system holds";
    system->Simulate(1.f / 60.f);
    EXPECT_EQ(system->GetParticles()[3].position, Vector3(3, 0, 0));
}

TEST_F(RenderFixture, ParticlesAreDrawnWhereTheyAreUnlessEffectsAreOff) {
    auto* camera = AddCamera({0, 0, -5});
    auto* object = engine::SceneObject::Create("Strobe");
    auto* strobe = object->AddComponent<ParticleSystem>();
    // Without emission, the one particle placed by hand is all there is to draw and count.
    strobe->emissionRate = 0.f;
    engine::Particle p;
    p.position = {1.5f, 0, 0};
    p.startSize = 1.f;
    p.startColor = {255, 0, 0, 255};
    p.remainingLifetime = p.startLifetime = 100.f;
    strobe->SetParticles({p});
    Render();
    const Vector3 at = camera->WorldToScreenPoint({1.5f, 0, 0});
    const int x = static_cast<int>(at.x), y = HEIGHT - 1 - static_cast<int>(at.y);
    EXPECT_GT(At(x, y).r, 200);
    EXPECT_LT(At(WIDTH / 2, HEIGHT / 2).r, 5);
    engine::QualitySettings::effects = false;
    Render();
    EXPECT_LT(At(x, y).r, 5);
    // Nor are they moved: what is not drawn costs no simulation either.
    strobe->emissionRate = 100.f;
    // At 100 a second, half a second would bear about 50 particles, so a count still at 1 means
    // that the system was not stepped.
    renderer->OnAnimate(0.5f);
    EXPECT_EQ(strobe->ParticleCount(), 1);
    // The same step with effects back on does emit, which ties the standstill above to the switch
    // and not to the system.
    engine::QualitySettings::effects = true;
    renderer->OnAnimate(0.5f);
    EXPECT_GT(strobe->ParticleCount(), 1);
}

} // namespace
} // namespace rendertest
