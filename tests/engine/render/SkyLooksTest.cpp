// The sky at every hour and in every weather, as the drive's sky material
// shows it: blue by day, warm at the horizon in the dusk, dark with stars
// at night, clouds by day, and a grey overcast that hides sun and stars.
// Leaves a strip of the looks for a person (sky-looks.png).

#include "RenderFixture.h"
#include "engine/render/SkyShader.h"

#include <cmath>
#include <vector>

namespace {

using rendertest::RenderFixture;

class SkyLooks : public RenderFixture {
protected:
    void Look(float blend, float cloud, float cover) {
        engine::RenderSettings::skybox->SetFloat("_Blend", blend);
        engine::RenderSettings::skybox->SetFloat("_Cloud", cloud);
        engine::RenderSettings::skybox->SetFloat("_CloudCover", cover);
        Render();
    }
    // Rows: the picture's top is row 0; the camera looks a little up, so
    // the horizon lies in the lower part of it.
    rendertest::Rgb Horizon() const { return At(WIDTH / 2, HEIGHT * 3 / 4 - 4); }
    int BrightSkyPixels(int threshold) const {
        int n = 0;
        for (int y = 2; y < HEIGHT / 2; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const auto c = At(x, y);
                if (c.r > threshold && c.g > threshold && c.b > threshold) ++n;
            }
        return n;
    }
};

TEST_F(SkyLooks, EachHourAndWeatherHasItsLook) {
    engine::RenderSettings::skybox = engine::RenderSettings::CreateDefaultSky();
    auto* camera = AddCamera({0, 1.5f, 0}, {-22.f, 0.f, 0.f});
    camera->clearFlags = engine::eCameraClear::Skybox;
    camera->fieldOfView = 70.f;
    AddSun({40.f, 0.f, 0.f}); // shining the way the camera looks: the sun behind it

    Look(0.f, 0.f, 0.f);
    const auto day = Horizon();
    EXPECT_GT(day.b, day.r + 15) << "a blue day";
    EXPECT_EQ(BrightSkyPixels(225), 0) << "no clouds without a cover";
    Look(0.f, 0.f, 0.45f);
    EXPECT_GT(BrightSkyPixels(200), WIDTH * 2) << "fair-weather clouds";

    Look(0.5f, 0.f, 0.f);
    const auto dusk = Horizon();
    EXPECT_GT(dusk.r, dusk.b + 30) << "a warm dusk at the horizon";

    Look(1.f, 0.f, 0.f);
    const double night = Brightness(WIDTH / 2, HEIGHT / 4);
    EXPECT_LT(night, 30);
    const int stars = BrightSkyPixels(120);
    EXPECT_GT(stars, 0) << "stars at night";

    Look(1.f, 1.f, 0.f);
    const auto storm = Horizon();
    EXPECT_LT(std::abs(storm.r - storm.b), 20) << "a grey overcast";
    EXPECT_GT(storm.r + storm.g + storm.b, 3 * 20) << "a city's clouds are never black";
    EXPECT_EQ(BrightSkyPixels(120), 0) << "the clouds hide the stars";

    // The fog the drive gives the far city matches the horizon of each look.
    struct FogCase {
        float blend, cloud;
        rendertest::Rgb seen;
    };
    for (const FogCase& c : {FogCase{0.f, 0.f, day}, FogCase{0.5f, 0.f, dusk}, FogCase{1.f, 1.f, storm}}) {
        engine::RenderSettings::skybox->SetFloat("_Blend", c.blend);
        engine::RenderSettings::skybox->SetFloat("_Cloud", c.cloud);
        const engine::Color fog = engine::SkyShader::Horizon(*engine::RenderSettings::skybox);
        EXPECT_EQ(fog.r > fog.b, c.seen.r > c.seen.b) << "blend " << c.blend << ", cloud " << c.cloud;
        EXPECT_NEAR(fog.g * 255.f, static_cast<float>(c.seen.g), 60.f) << "blend " << c.blend;
    }

    // A strip for a person: day with clouds, late afternoon, dusk, late
    // dusk, night, a storm by day.
    struct Frame {
        float blend, cloud, cover;
    };
    const std::vector<Frame> frames{{0.f, 0.f, 0.42f},   {0.25f, 0.f, 0.42f}, {0.5f, 0.f, 0.42f},
                                    {0.75f, 0.f, 0.42f}, {1.f, 0.f, 0.42f},   {1.f, 1.f, 0.42f}};
    engine::Image strip(WIDTH * static_cast<int>(frames.size()), HEIGHT);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Look(frames[i].blend, frames[i].cloud, frames[i].cover);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                strip.Set(static_cast<int>(i) * WIDTH + x, y, frame.At(x, y));
    }
    strip.SavePng((testkit::OutputDir() / "sky-looks.png").string());
}

} // namespace
