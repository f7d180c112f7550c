// The strobe bar's lights: which lights each side lights for an even and
// an odd number of them, hiding, colours, and the animation events that
// drive them with their side.
#include "game/Bus/StrobeLightController.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// Fixture with an animation system, needed by the test that drives the bar through clip events.
// The other tests call the controller directly.
class StrobeTest : public DriveFixture {
protected:
    StrobeTest() { engine.AddSystem<engine::AnimationSystem>(); }
    // Builds the bar inactive so that the glow child and the decal list exist before the
    // controller is enabled, which is when it can count them. Light i sits at x = -1 + 0.3 * i, so
    // three lights are at -1, -0.7 and -0.4.
    StrobeLightController* MakeBar(int lights) {
        bar = engine::SceneObject::Create("Strobo");
        bar->SetActive(false);
        auto* glow = engine::SceneObject::Create("Glow", bar)->AddComponent<engine::ParticleSystem>();
        // With no emission of its own, the system holds no particles besides those the controller
        // puts there, and a particle's index can serve as the light's number.
        glow->emissionRate = 0.f;
        auto* strobe = bar->AddComponent<StrobeLightController>();
        for (int i = 0; i < lights; ++i)
            strobe->decalData.emplace_back(engine::Vector3(-1.f + 0.3f * static_cast<float>(i), 0.f, 0.f),
                                           0.1f, engine::Color(1.f, 0.f, 0.f, 1.f));
        bar->SetActive(true);
        system = glow;
        return strobe;
    }
    // The lights that show (alpha above nothing), by number.
    std::vector<int> Lit() const {
        std::vector<int> lit;
        const auto& particles = system->GetParticles();
        for (std::size_t i = 0; i < particles.size(); ++i)
            if (particles[i].startColor.a > 0) lit.push_back(static_cast<int>(i));
        return lit;
    }

    engine::SceneObject* bar = nullptr;
    engine::ParticleSystem* system = nullptr;
};

// A bar length, the side asked for and the numbers of the lights that must show.
struct SideCase {
    int lights;
    eStrobeSide side;
    std::vector<int> lit;
};

void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.lights << " lights, side " << static_cast<int>(c.side);
}

class StrobeSides : public StrobeTest, public ::testing::WithParamInterface<SideCase> {};

// Besides which lights show, this checks that a lit particle takes its position and size from the
// decal of the same index.
TEST_P(StrobeSides, LightTheirHalfOfTheBar) {
    StrobeLightController* strobe = MakeBar(GetParam().lights);
    EXPECT_EQ(strobe->maxDecal, GetParam().lights) << "the count comes from the decal list";
    strobe->DisplayParticle(GetParam().side);
    EXPECT_EQ(Lit(), GetParam().lit);
    // Holds for the empty case too: a bar of one light asked for its left side shows nothing, yet
    // its system is switched on.
    EXPECT_TRUE(system->IsActiveAndEnabled());
    const auto& particles = system->GetParticles();
    for (int i : GetParam().lit) {
        EXPECT_EQ(particles[static_cast<std::size_t>(i)].position,
                  strobe->decalData[static_cast<std::size_t>(i)].position);
        EXPECT_EQ(particles[static_cast<std::size_t>(i)].startSize, 0.1f);
    }
}

// The sides meet at half the count, rounded down. Seven lights split at 3, giving 0 to 2 on the
// left and 3 to 6 on the right. One light splits at 0, so the left is empty and the right has it.
INSTANTIATE_TEST_SUITE_P(Bars, StrobeSides,
                         ::testing::Values(SideCase{6, eStrobeSide::LEFT, {0, 1, 2}},
                                           SideCase{6, eStrobeSide::RIGHT, {3, 4, 5}},
                                           SideCase{6, eStrobeSide::ALL, {0, 1, 2, 3, 4, 5}},
                                           // The odd light belongs to the right.
                                           SideCase{7, eStrobeSide::LEFT, {0, 1, 2}},
                                           SideCase{7, eStrobeSide::RIGHT, {3, 4, 5, 6}},
                                           SideCase{7, eStrobeSide::ALL, {0, 1, 2, 3, 4, 5, 6}},
                                           SideCase{1, eStrobeSide::LEFT, {}},
                                           SideCase{1, eStrobeSide::RIGHT, {0}}));

// Displaying adds to what is already lit, so left followed by right gives the full bar. Hiding is
// not the reverse of that: it takes a side but clears both.
TEST_F(StrobeTest, ASideLightsWithoutPuttingOutTheOther) {
    StrobeLightController* strobe = MakeBar(6);
    strobe->DisplayParticle(eStrobeSide::LEFT);
    strobe->DisplayParticle(eStrobeSide::RIGHT);
    EXPECT_EQ(Lit(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    strobe->HideParticle(eStrobeSide::LEFT);
    EXPECT_TRUE(Lit().empty()) << "hiding puts out every light, whatever the side";
    EXPECT_FALSE(system->IsActiveAndEnabled());
    EXPECT_TRUE(bar->ActiveSelf()) << "the bar itself stays";
}

// The bar starts red, so blue particles show that ChangeColor reached the decals and that the next
// display copied them.
TEST_F(StrobeTest, ColoursReachTheLightsAsTheyAreNextShown) {
    StrobeLightController* strobe = MakeBar(4);
    strobe->ChangeColor({0.f, 0.f, 1.f, 1.f});
    strobe->DisplayParticle(eStrobeSide::ALL);
    for (const auto& p : system->GetParticles())
        EXPECT_EQ(p.startColor, (engine::Color32{0, 0, 255, 255}));
    // The gradient gives a different colour for each t, so equal decals mean that one t was drawn
    // and shared rather than one for each light.
    strobe->colorGradient = [](float t) { return engine::Color(t, 1.f - t, 0.f, 1.f); };
    strobe->UniformRandomColor();
    for (const auto& d : strobe->decalData)
        EXPECT_EQ(d.color, strobe->decalData.front().color) << "one colour for all";
}

// The copies are appended with x negated and in reverse order. Light 2 at -0.4 becomes light 3 at
// 0.4, and light 0 at -1 becomes light 5 at 1, so the numbers keep running from left to right.
TEST_F(StrobeTest, MirroringCopiesTheLightsAcrossTheMiddleLastFirst) {
    StrobeLightController* strobe = MakeBar(3);
    strobe->Mirror();
    ASSERT_EQ(strobe->decalData.size(), 6u);
    EXPECT_FLOAT_EQ(strobe->decalData[3].position.x, 0.4f);
    EXPECT_FLOAT_EQ(strobe->decalData[5].position.x, 1.f);
}

// The event names must match the controller's operations, and the side travels as the event's
// argument. HideAllParticle is sent without one.
TEST_F(StrobeTest, APatternsEventsLightTheSidesInTurn) {
    StrobeLightController* strobe = MakeBar(6);
    auto clip = engine::AnimationClip::Create("Flash", true);
    clip->AddEvent(0.05f, "DisplayParticle", eStrobeSide::LEFT);
    clip->AddEvent(0.15f, "HideParticle", eStrobeSide::LEFT);
    clip->AddEvent(0.25f, "DisplayParticle", eStrobeSide::RIGHT);
    clip->AddEvent(0.35f, "HideAllParticle");
    // The length leaves room after the last event at 0.35 s, so the dark stretch can be sampled
    // before the clip starts over.
    clip->SetLength(0.4f);
    auto controller = engine::AnimatorController::Create();
    controller->AddState("Flash", clip);
    bar->AddComponent<engine::Animator>()->SetController(controller);
    (void)strobe;
    struct Moment {
        float at;
        std::vector<int> lit;
    };
    float now = 0.f;
    // The moments lie between the events, clear of frame rounding. The last, 0.5 s, is 0.1 s into
    // the second pass and must show the left side again, which proves that the clip loops.
    for (const Moment& m : {Moment{0.1f, {0, 1, 2}}, Moment{0.2f, {}}, Moment{0.3f, {3, 4, 5}},
                            Moment{0.38f, {}}, Moment{0.5f, {0, 1, 2}}}) {
        Run(m.at - now);
        now = m.at;
        EXPECT_EQ(Lit(), m.lit) << "at " << m.at << " s";
    }
}

} // namespace
