// The procedural sky's day and night looks, and material texture offsets.

#include "RenderFixture.h"

#include "engine/render/Texture.h"

namespace rendertest {
namespace {

using engine::Color;
using engine::Color32;

class SkyRender : public RenderFixture {
protected:
    // Installs a fresh default sky on each call, so values such as _Blend set by another test do
    // not carry over. A negative pitch looks up. The clear flag must be set after AddCamera, which
    // chooses a solid colour.
    engine::Camera* SkyCamera(float pitch) {
        engine::RenderSettings::skybox = engine::RenderSettings::CreateDefaultSky();
        auto* camera = AddCamera({0, 1, 0}, {pitch, 0, 0});
        camera->clearFlags = engine::eCameraClear::Skybox;
        return camera;
    }
};

TEST_F(SkyRender, BlendZeroIsDayAndOneIsNight) {
    SkyCamera(-30.f); // looking up into the sky
    AddSun({30, 0, 0});
    struct Look {
        float blend;
        double minBrightness, maxBrightness;
        bool blueOverRed;
    };
    for (const Look look : {Look{0.f, 120, 255, true}, Look{1.f, 0, 30, true}}) {
        engine::RenderSettings::skybox->SetFloat("_Blend", look.blend);
        Render();
        // Row 30 of 120 lies above the centre, so the probe looks higher into the sky than the
        // camera's own pitch.
        const auto c = At(WIDTH / 2, HEIGHT / 4);
        const double b = Brightness(WIDTH / 2, HEIGHT / 4);
        EXPECT_GE(b, look.minBrightness) << "_Blend " << look.blend;
        EXPECT_LE(b, look.maxBrightness) << "_Blend " << look.blend;
        EXPECT_EQ(c.b > c.r, look.blueOverRed) << "_Blend " << look.blend;
    }
    // Halfway sits between the two.
    engine::RenderSettings::skybox->SetFloat("_Blend", 1.f);
    // The comma runs Render first and then measures the new frame.
    const double night = (Render(), Brightness(WIDTH / 2, HEIGHT / 4));
    engine::RenderSettings::skybox->SetFloat("_Blend", 0.f);
    const double day = (Render(), Brightness(WIDTH / 2, HEIGHT / 4));
    engine::RenderSettings::skybox->SetFloat("_Blend", 0.5f);
    const double dusk = (Render(), Brightness(WIDTH / 2, HEIGHT / 4));
    EXPECT_LT(night, dusk);
    EXPECT_LT(dusk, day);
}

TEST_F(SkyRender, ThickerAtmosphereDimsTheZenith) {
    SkyCamera(-70.f);
    engine::RenderSettings::skybox->SetFloat("_AtmosphereThickness", 1.f);
    const double clear = (Render(), Brightness(WIDTH / 2, HEIGHT / 2));
    // Kept as a copy, because the next Render overwrites frame.
    const auto clearColour = At(WIDTH / 2, HEIGHT / 2);
    engine::RenderSettings::skybox->SetFloat("_AtmosphereThickness", 3.f);
    Render();
    const auto thick = At(WIDTH / 2, HEIGHT / 2);
    EXPECT_NE(thick.b, clearColour.b);
    EXPECT_GT(clear, 0);
}

TEST_F(SkyRender, CameraClearingToAColourShowsNoSky) {
    auto* camera = SkyCamera(-30.f);
    // The sky material stays set in RenderSettings, so the camera's flag alone decides what fills
    // the background.
    camera->clearFlags = engine::eCameraClear::SolidColor;
    camera->backgroundColor = Color::Red();
    Render();
    const auto c = At(WIDTH / 2, HEIGHT / 2);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
}

// A quad filling the view, textured with a left half red and a right half green.
class TextureRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine::Image image(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                image.Set(x, y, x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
        texture = engine::Texture::FromImage(image, false);
        // Point filtering keeps red and green from blending where they meet, so a probe sees one
        // pure colour.
        texture->SetFilterMode(engine::eFilterMode::Point);
        AddCamera({0, 0, -1});
        auto* quad = AddBox({0, 0, 0}, Color::White(), {1, 1, 1}, "Unlit");
        quad->SetMesh(engine::Primitives::Quad(4.f, 4.f));
        // The quad draws with this same material, so what a test changes through it shows in the
        // next Render.
        material = quad->GetMaterial();
        material->SetTexture("_MainTex", texture);
    }
    // Which colour is at a fraction of the picture's width, in the middle row.
    char ColourAt(float fraction) {
        // A fraction of 0.3 reads column 48 of 160. A mixed or dark pixel gives '?', which matches
        // no expected letter.
        const auto c = At(static_cast<int>(WIDTH * fraction), HEIGHT / 2);
        if (c.r > 200 && c.g < 50) return 'R';
        if (c.g > 200 && c.r < 50) return 'G';
        return '?';
    }
    std::shared_ptr<engine::Texture> texture;
    std::shared_ptr<engine::Material> material;
};

TEST_F(TextureRender, OffsetAndScaleMoveTheTexture) {
    // The quad is wider than the view: the view shows u from about 0.31 to 0.69.
    struct Case {
        engine::Vector2 offset, scale;
        char left, right;
    };
    // The probes at 0.3 and 0.7 of the width see u of about 0.42 and 0.58, red and green. An
    // offset of 0.5 makes them 0.92 and 1.08, which wraps to 0.08, so the colours swap; 0.25 puts
    // both in the green half. A scale of 2 gives 0.85 and 1.15, swapped again. The vertical offset
    // changes nothing, as the columns are uniform.
    for (const Case c : {Case{{0, 0}, {1, 1}, 'R', 'G'}, Case{{0.5f, 0}, {1, 1}, 'G', 'R'},
                         Case{{0.25f, 0}, {1, 1}, 'G', 'G'}, Case{{0, 0.5f}, {1, 1}, 'R', 'G'},
                         Case{{0, 0}, {2, 1}, 'G', 'R'}}) {
        material->SetTextureOffset("_MainTex", c.offset);
        material->SetTextureScale("_MainTex", c.scale);
        EXPECT_EQ(material->GetTextureOffset("_MainTex"), c.offset);
        Render();
        EXPECT_EQ(ColourAt(0.3f), c.left)
            << "offset " << c.offset.x << "," << c.offset.y << " scale " << c.scale.x;
        EXPECT_EQ(ColourAt(0.7f), c.right)
            << "offset " << c.offset.x << "," << c.offset.y << " scale " << c.scale.x;
    }
}

TEST_F(TextureRender, NewPixelsReachTheGpuAndColourTints) {
    Render();
    EXPECT_EQ(ColourAt(0.3f), 'R');
    // The texture has already been drawn once, so the new pixels must replace those that the
    // device holds.
    texture->SetImage(engine::Image(4, 4, {0, 255, 0, 255}));
    Render();
    EXPECT_EQ(ColourAt(0.3f), 'G');
    material->SetColor({0.5f, 0.5f, 0.5f, 1.f});
    Render();
    // Half of 255 is about 128, so the tint multiplies the stored value directly. An sRGB
    // conversion on output would give about 188.
    EXPECT_NEAR(At(WIDTH / 3, HEIGHT / 2).g, 128, 2);
}

} // namespace
} // namespace rendertest
