// What makes a night of many lamps cheap: additive pools of light of one
// look drawn as one instanced draw, and the lamps a pixel is lit by held
// to the nearest few by quality level.

#include "RenderFixture.h"

#include <ostream>

namespace {

using rendertest::RenderFixture;

class NightLights : public RenderFixture {};

TEST_F(NightLights, AlikeAdditivePoolsAreOneDrawWhereSeeThroughOnesAreOneEach) {
    auto* camera = AddCamera({0, 8, -12}, {35.f, 0.f, 0.f});
    (void)camera;
    struct Case {
        engine::eRenderMode mode;
        int draws;
    };
    for (const Case c :
         {Case{engine::eRenderMode::Additive, 1}, Case{engine::eRenderMode::Transparent, 12}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto look = engine::Material::Create("Particle");
        look->renderMode = c.mode;
        auto mesh = engine::Primitives::Plane(2.f, 2.f);
        std::vector<engine::SceneObject*> pools;
        for (int i = 0; i < 12; ++i) {
            auto* pool = engine::SceneObject::Create("Pool");
            pool->GetTransform().SetPosition({-6.f + static_cast<float>(i), 0.f, static_cast<float>(i % 3)});
            auto* r = pool->AddComponent<engine::MeshRenderer>();
            r->SetMesh(mesh);
            r->SetMaterial(look);
            pools.push_back(pool);
        }
        Render();
        EXPECT_EQ(renderer->Stats().drawCalls, c.draws);
        for (auto* pool : pools)
            engine::SceneObject::Destroy(pool);
        Render();
    }
}

struct LightsCase {
    int level;
    bool farLit;
};

void PrintTo(const LightsCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class LightsByLevel : public NightLights, public ::testing::WithParamInterface<LightsCase> {};

TEST_P(LightsByLevel, OnlyTheNearestFewLightAPixel) {
    engine::QualitySettings::SetLevel(GetParam().level);
    AddCamera({0, 4, -6}, {22.f, 0.f, 0.f});
    AddBox({0, -0.5f, 10}, engine::Color::White(), {12, 1, 40}); // the floor
    // Six lamps down the floor, each further from the camera than the last.
    const auto LampAt = [](int i) { return engine::Vector3(0.f, 1.f, 1.f + 3.f * static_cast<float>(i)); };
    for (int i = 0; i < 6; ++i) {
        auto* lamp = engine::SceneObject::Create("Lamp");
        lamp->GetTransform().SetPosition(LampAt(i));
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::eLightType::Point;
        light->range = 1.8f;
        light->intensity = 3.f;
    }
    Render();
    // The nearest lamp lights its patch at every level; the furthest only at high.
    const auto Patch = [&](int i) {
        const auto p = engine::Camera::Main()->WorldToScreenPoint(LampAt(i) - engine::Vector3(0.f, 1.f, 0.f));
        return Brightness(static_cast<int>(p.x), HEIGHT - 1 - static_cast<int>(p.y));
    };
    EXPECT_GT(Patch(0), 40);
    EXPECT_EQ(Patch(5) > 40, GetParam().farLit) << Patch(5);
}

INSTANTIATE_TEST_SUITE_P(Levels, LightsByLevel,
                         ::testing::Values(LightsCase{engine::QualitySettings::HIGH, true},
                                           LightsCase{engine::QualitySettings::MEDIUM, false},
                                           LightsCase{engine::QualitySettings::LOW, false}));

} // namespace
