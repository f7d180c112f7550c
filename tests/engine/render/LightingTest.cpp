// Lights: what a spot or a projector reaches, point lights, shadows, fog.

#include "RenderFixture.h"

#include "engine/render/Projector.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Vector3;

// Two white boxes straight ahead of a light at the camera, one within
// 10 m and one beyond; nothing else lights the scene.
class ReachRender : public RenderFixture {
protected:
    // The camera sits at z = -2. The near box's front face, at z = 5.75, is therefore 7.75 m ahead
    // and the far one's, at z = 13.75, is 15.75 m ahead. The ranges in the tests below are picked
    // to fall before, between or past these two distances.
    void SetUp() override {
        RenderFixture::SetUp();
        camera = AddCamera({0, 0, -2});
        near = AddBox({-1.5f, 0, 6}, Color::White(), {2, 2, 0.5f});
        far = AddBox({1.5f, 0, 14}, Color::White(), {2, 2, 0.5f});
    }
    // Samples the frame just in front of the box's front face: 0.3 m from its centre, where half
    // its depth is 0.25 m. Screen points count y from the bottom and frame rows from the top,
    // hence the flip. It reads the last frame drawn, so Render() has to come first.
    double BrightnessOf(engine::MeshRenderer* box) {
        const Vector3 p = camera->WorldToScreenPoint(box->GetTransform().Position() - Vector3(0, 0, 0.3f));
        return Brightness(static_cast<int>(p.x), HEIGHT - 1 - static_cast<int>(p.y), 1);
    }
    // Placed exactly where the camera is, so distances from the light equal those from the camera.
    // The object carries no light until a test adds one.
    engine::SceneObject* LightObject() {
        auto* object = engine::SceneObject::Create("Beam");
        object->GetTransform().SetPosition({0, 0, -2});
        return object;
    }
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* near = nullptr;
    engine::MeshRenderer* far = nullptr;
};

TEST_F(ReachRender, SpotLightLightsOnlyWhatItsRangeReaches) {
    auto* light = LightObject()->AddComponent<engine::Light>();
    light->type = engine::eLightType::Spot;
    light->spotAngle = 60.f;
    light->intensity = 3.f;
    // Between the boxes: the near probe is about 7.9 m from the light, the far one about 15.8 m.
    light->range = 12.f;
    Render();
    EXPECT_GT(BrightnessOf(near), 25);
    EXPECT_LT(BrightnessOf(far), 2);
    light->range = 30.f;
    Render();
    EXPECT_GT(BrightnessOf(far), 10) << "a longer reach lights the far box too";
}

TEST_F(ReachRender, ProjectorReachIsItsFarClip) {
    auto* beam = LightObject()->AddComponent<engine::Projector>();
    beam->fieldOfView = 60.f;
    beam->intensity = 3.f;
    struct Case {
        float farClip;
        bool nearLit, farLit;
    };
    for (const Case c : {Case{5.f, false, false}, Case{12.f, true, false}, Case{50.f, true, true}}) {
        // Far clip 5 stops short of both boxes, 12 passes only the near one at 7.75 m, and 50
        // passes both. The same beam is changed between renders, so a new reach must show in the
        // very next frame.
        beam->farClipPlane = c.farClip;
        Render();
        EXPECT_EQ(BrightnessOf(near) > 5, c.nearLit) << "far clip " << c.farClip;
        EXPECT_EQ(BrightnessOf(far) > 5, c.farLit) << "far clip " << c.farClip;
    }
}

TEST_F(ReachRender, SpotConeLeavesTheSidesDark) {
    auto* light = LightObject()->AddComponent<engine::Light>();
    light->type = engine::eLightType::Spot;
    light->range = 40.f;
    light->intensity = 3.f;
    // The near box's centre lies about 11 degrees off the axis (1.5 m aside at 7.75 m ahead).
    light->spotAngle = 8.f; // narrower than the angle to either box
    Render();
    EXPECT_LT(BrightnessOf(near), 2);
    // Range and intensity stay as they were, so the box lighting up now shows that the cone alone
    // had kept it dark.
    light->type = engine::eLightType::Point;
    Render();
    EXPECT_GT(BrightnessOf(near), 10) << "a point light shines every way";
}

TEST_F(RenderFixture, SunShadowDarkensTheGroundBelowABox) {
    engine::RenderSettings::ambientLight = {0.3f, 0.3f, 0.3f, 1.f};
    auto* camera = AddCamera({0, 6, -6}, {45, 0, 0});
    auto* sun = AddSun({90, 0, 0}, 0.6f); // straight down
    sun->shadows = true;
    auto* ground = AddBox({0, -0.05f, 0}, Color::White(), {20, 0.1f, 20});
    // With the ground no caster itself, the slab is the only thing that can shade the probes.
    ground->castShadows = false;
    AddBox({0, 1.5f, 0}, Color::White(), {1.5f, 0.2f, 1.5f});
    auto probe = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Brightness(static_cast<int>(p.x), HEIGHT - 1 - static_cast<int>(p.y), 1);
    };
    Render();
    // The ground right under the slab shows past its near edge.
    const double shaded = probe({0, 0, 0.2f});
    // The slab spans 0.75 m each way from the middle and the sun is vertical, so x = 3 is well
    // clear of its shadow.
    const double open = probe({3, 0, 0.2f});
    EXPECT_LT(shaded, open * 0.6) << "shadow " << shaded << " open ground " << open;
    // The open ground measured in the first frame stays the reference: without shadows the same
    // spot must come up to it.
    engine::QualitySettings::shadows = false;
    Render();
    EXPECT_NEAR(probe({0, 0, 0.2f}), open, 3.0) << "no shadow at a quality without them";
}

TEST_F(RenderFixture, FogFadesFarThingsIntoItsColour) {
    AddCamera({0, 0, -2});
    AddSun({30, 20, 0});
    engine::RenderSettings::ambientLight = Color::White();
    // Black reflects nothing, so any red at the centre pixel comes from the fog. The front face is
    // 101.5 m from the camera, past the fog's end at 50 m, which gives the full fog colour.
    auto* box = AddBox({0, 0, 100}, Color::Black(), {40, 40, 1});
    engine::RenderSettings::fogMode = engine::eFogMode::Linear;
    engine::RenderSettings::fogColor = Color::Red();
    engine::RenderSettings::fogStartDistance = 10.f;
    engine::RenderSettings::fogEndDistance = 50.f;
    Render();
    EXPECT_GT(At(WIDTH / 2, HEIGHT / 2).r, 240);
    // Now the front face is 6.5 m away, short of the fog's start at 10 m, and the box shows its
    // own black.
    box->GetTransform().SetPosition({0, 0, 5});
    Render();
    EXPECT_LT(At(WIDTH / 2, HEIGHT / 2).r, 10) << "near things are not fogged";
}

} // namespace
} // namespace rendertest
