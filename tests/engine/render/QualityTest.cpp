// Quality levels: what each switches, and that the cheaper ways of drawing
// below high still draw the same scene (lit alike, shadowed, cut out, in
// place, under a sharp overlay).

#include "RenderFixture.h"

#include "engine/render/OverlayDrawer.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace rendertest {
namespace {

using engine::Color;
using engine::QualitySettings;
using engine::Vector3;

// Levels -1 and 7 lie outside the known range on either side and must give exactly the switches of
// LOW, with Level() reporting LOW and not the number passed in.
TEST(QualityLevels, EachLevelSetsEverySwitchAndUnknownLevelsCountAsLow) {
    struct Case {
        int level;
        int expected;
        bool shadows, softShadows, pixelLighting;
        bool fullResolution;
    };
    const Case cases[] = {
        {2, QualitySettings::HIGH, true, true, true, true},
        {1, QualitySettings::MEDIUM, true, false, false, false},
        {0, QualitySettings::LOW, false, false, false, false},
        {-1, QualitySettings::LOW, false, false, false, false},
        {7, QualitySettings::LOW, false, false, false, false},
    };
    for (const Case& c : cases) {
        // From a level that differs in every switch, so nothing is left over.
        QualitySettings::SetLevel(c.level == 0 ? QualitySettings::HIGH : QualitySettings::LOW);
        QualitySettings::SetLevel(c.level);
        EXPECT_EQ(QualitySettings::Level(), c.expected) << c.level;
        EXPECT_EQ(QualitySettings::shadows, c.shadows) << c.level;
        EXPECT_EQ(QualitySettings::softShadows, c.softShadows) << c.level;
        EXPECT_EQ(QualitySettings::pixelLighting, c.pixelLighting) << c.level;
        EXPECT_EQ(QualitySettings::renderScale == 1.f, c.fullResolution) << c.level;
        // The remaining switches follow from the table: effects are off only at low, while fog
        // culling, far-side shadows and the lack of trilinear filtering go with the lack of pixel
        // lighting, that is with medium and low.
        EXPECT_EQ(QualitySettings::effects, c.expected != QualitySettings::LOW) << c.level;
        EXPECT_EQ(QualitySettings::cullFogged, !c.pixelLighting) << c.level;
        EXPECT_EQ(QualitySettings::shadowFarSides, !c.pixelLighting) << c.level;
        EXPECT_EQ(QualitySettings::trilinear, c.pixelLighting) << c.level;
    }
    // Lower levels draw fewer pixels, never more.
    QualitySettings::SetLevel(QualitySettings::MEDIUM);
    const float medium = QualitySettings::renderScale;
    QualitySettings::SetLevel(QualitySettings::LOW);
    EXPECT_LT(QualitySettings::renderScale, medium);
    // Called while at LOW, so both the level and the render scale have to change back for the
    // checks to hold.
    QualitySettings::Reset();
    EXPECT_EQ(QualitySettings::Level(), QualitySettings::HIGH);
    EXPECT_EQ(QualitySettings::renderScale, 1.f);
}

const int LEVELS[] = {QualitySettings::HIGH, QualitySettings::MEDIUM, QualitySettings::LOW};

// A grey floor seen from above at an angle, a box standing on it casting
// its shadow, a sun from the side and some sky light.
class LevelRender : public RenderFixture {
protected:
    // The camera looks down at the origin. The floor's top is at y = 0 and the box, 2 m tall and
    // centred at y = 1, stands right on it. Ambient light keeps shaded floor from going black, so
    // shadow tests compare it with open floor.
    void SetUp() override {
        RenderFixture::SetUp();
        engine::RenderSettings::ambientLight = Color(0.3f, 0.3f, 0.3f);
        camera = AddCamera({0, 8, -8}, {45, 0, 0});
        AddBox({0, -0.05f, 0}, Color(0.8f, 0.8f, 0.8f), {20, 0.1f, 20});
        AddBox({0, 1, 0}, Color(0.8f, 0.2f, 0.2f), {1, 2, 1});
        sun = AddSun({40, 60, 0}, 1.f);
        sun->shadows = true;
    }
    // The brightness of the floor at a point of the world.
    double FloorAt(const Vector3& world) {
        // Screen y runs up from the bottom and frame rows run down from the top.
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Brightness(static_cast<int>(p.x), HEIGHT - 1 - static_cast<int>(p.y), 1);
    }
    // Where the box's shadow falls: away from the sun along the floor.
    Vector3 InShadow() const {
        // The sun's direction is flattened onto the floor, brought to unit length and scaled to
        // 1.3 m. The sun stands 40 degrees high, so a 2 m box throws a shadow about 2.4 m long:
        // 1.3 m is past the box's side, yet inside the shadow. A sun pointing straight down would
        // make the length zero, so this needs a slanted one.
        const Vector3 away = sun->GetTransform().Forward();
        return Vector3(away.x, 0, away.z) / std::hypot(away.x, away.z) * 1.3f;
    }
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
};

TEST_F(LevelRender, EveryLevelLightsTheFloorAlikeAndShadowsWhereItHasShadows) {
    QualitySettings::SetLevel(QualitySettings::HIGH);
    Render();
    // This spot lies on the sunward side of the box, away from its shadow. Its brightness at high
    // is the reference for the other levels, and the assertion after it keeps a dark scene from
    // passing as alike.
    const double openHigh = FloorAt({-3, 0, -2});
    ASSERT_GT(openHigh, 60) << "the sun lights the floor";
    for (int level : LEVELS) {
        QualitySettings::SetLevel(level);
        Render();
        const double open = FloorAt({-3, 0, -2});
        const double shaded = FloorAt(InShadow());
        EXPECT_NEAR(open, openHigh, 10) << "level " << level << ": the sunlit floor as bright as at high";
        // SetLevel has set this switch: high and medium must show a drop of more than 25, while at
        // low the two spots may differ by no more than 6.
        if (QualitySettings::shadows)
            EXPECT_LT(shaded, open - 25) << "level " << level << ": the box's shadow";
        else
            EXPECT_NEAR(shaded, open, 6) << "level " << level << ": no shadow without shadows";
    }
}

TEST_F(LevelRender, TheBoxStaysInPlaceAtEveryRenderScale) {
    QualitySettings::SetLevel(QualitySettings::HIGH);
    Render();
    // Finds the box as the mean position of all pixels whose red exceeds green by more than 40.
    // The grey floor has equal channels and does not count. With no such pixel the result is (-1,
    // -1), which the assertion on the first frame catches.
    const auto red = [&] {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                const auto c = frame.At(x, y);
                if (c.r > c.g + 40) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        return std::pair<double, double>(n ? sx / n : -1, n ? sy / n : -1);
    };
    const auto boxHigh = red();
    ASSERT_GT(boxHigh.first, 0) << "the red box is seen";
    for (float scale : {0.75f, 0.5f, 0.3f}) {
        // Set directly instead of through a level, so that resolution is the only thing that
        // differs from the reference frame. A scaled picture put back at an offset or the wrong
        // size would move the centre by more than 1.5 pixels.
        QualitySettings::renderScale = scale;
        Render();
        const auto box = red();
        EXPECT_NEAR(box.first, boxHigh.first, 1.5) << "render scale " << scale;
        EXPECT_NEAR(box.second, boxHigh.second, 1.5) << "render scale " << scale;
    }
}

TEST_F(LevelRender, TheSkyFillsOnlyWhatNothingCovers) {
    // Level with the floor's far edge: sky above it.
    camera->GetTransform().SetPosition({0, 2, -8});
    // The floor's far edge, 18 m off and 2 m below the camera, is about 6 degrees under the
    // horizon. Looking 10 degrees down puts it above the middle of the picture, with sky over it.
    camera->GetTransform().SetEulerAngles({10, 0, 0});
    camera->clearFlags = engine::eCameraClear::Skybox;
    engine::RenderSettings::skybox = engine::RenderSettings::CreateDefaultSky();
    for (int level : LEVELS) {
        QualitySettings::SetLevel(level);
        Render();
        const auto top = frame.At(WIDTH / 2, 1);
        EXPECT_GT(top.b, top.r + 20) << "level " << level << ": blue sky above the floor";
        // A quarter of the way across, to stay off the red box in the middle. Grey has red and
        // blue nearly equal, whereas the sky's blue leads by more than 20.
        const auto floor = frame.At(WIDTH / 4, HEIGHT - 4);
        EXPECT_LT(std::abs(floor.b - floor.r), 12) << "level " << level << ": the grey floor, not the sky";
    }
}

TEST_F(RenderFixture, CutoutMaterialsAreCutOutAtEveryLevel) {
    AddCamera({0, 0, -3});
    // Left half opaque white, right half fully transparent.
    engine::Image picture(8, 8, {255, 255, 255, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            picture.Set(x, y, {255, 255, 255, 0});
    // A box only 1 cm deep stands in for a flat quad facing the camera.
    auto* quad = AddBox({0, 0, 0}, Color::White(), {2, 2, 0.01f});
    auto material = quad->GetMaterial();
    material->SetTexture("_MainTex", engine::Texture::FromImage(picture));
    material->renderMode = engine::eRenderMode::Cutout;
    // Alpha 255 reads as 1 and is kept; alpha 0 falls below the 0.5 cutoff and is dropped, leaving
    // the dark background.
    material->SetFloat("_Cutoff", 0.5f);
    engine::RenderSettings::ambientLight = Color::White();
    for (int level : LEVELS) {
        QualitySettings::SetLevel(level);
        Render();
        EXPECT_GT(Brightness(WIDTH / 2 - 12, HEIGHT / 2), 150) << "level " << level << ": the opaque half";
        EXPECT_LT(Brightness(WIDTH / 2 + 12, HEIGHT / 2), 5) << "level " << level << ": cut out";
    }
}

// A level can only lower a texture's filter, never raise it: trilinear blends between mip levels
// at high and picks the nearest one below that. The fourth case goes back to high, so the lowering
// must also be undone.
TEST_F(RenderFixture, TexturesFollowTheLevelsFilterWhenItChangesAfterTheirUpload) {
    struct Case {
        engine::eFilterMode mode;
        int level;
        GLint expected;
    };
    const Case cases[] = {
        {engine::eFilterMode::Trilinear, QualitySettings::HIGH, GL_LINEAR_MIPMAP_LINEAR},
        {engine::eFilterMode::Trilinear, QualitySettings::MEDIUM, GL_LINEAR_MIPMAP_NEAREST},
        {engine::eFilterMode::Trilinear, QualitySettings::LOW, GL_LINEAR_MIPMAP_NEAREST},
        {engine::eFilterMode::Trilinear, QualitySettings::HIGH, GL_LINEAR_MIPMAP_LINEAR},
        // A texture that asked for less keeps it at every level.
        {engine::eFilterMode::Point, QualitySettings::HIGH, GL_NEAREST_MIPMAP_NEAREST},
        {engine::eFilterMode::Bilinear, QualitySettings::HIGH, GL_LINEAR_MIPMAP_NEAREST},
        {engine::eFilterMode::Bilinear, QualitySettings::LOW, GL_LINEAR_MIPMAP_NEAREST},
    };
    // Uploaded once at high, as the game's textures are before a player
    // changes the level.
    QualitySettings::SetLevel(QualitySettings::HIGH);
    auto texture = engine::Texture::FromImage(engine::Image(8, 8, {200, 200, 200, 255}));
    ASSERT_TRUE(texture->Bind(0));
    for (const Case& c : cases) {
        texture->SetFilterMode(c.mode);
        // Binding under the old level first settles the new filter mode, which leaves the level as
        // the one change before the last bind.
        ASSERT_TRUE(texture->Bind(0));
        QualitySettings::SetLevel(c.level);
        // The query below reads whichever texture is bound, so this bind has to come before it.
        ASSERT_TRUE(texture->Bind(0));
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, c.expected) << "level " << c.level;
    }
}

// Draws a one-pixel checkerboard over the bottom-left corner and says so.
class CheckerOverlay : public engine::OverlayDrawer {
public:
    // Clears are limited by the scissor box, so each one-pixel box paints one pixel with no shader
    // or mesh. Odd rows start at x = 1, which makes a pixel white where x + y is even, with y
    // counted up from the bottom.
    void DrawOverlay(int, int) override {
        glEnable(GL_SCISSOR_TEST);
        for (int y = 0; y < 8; ++y)
            for (int x = (y % 2); x < 8; x += 2) {
                glScissor(x, y, 1, 1);
                glClearColor(1, 1, 1, 1);
                glClear(GL_COLOR_BUFFER_BIT);
            }
        // Left on, the scissor would confine later drawing and clearing to the last pixel, (7, 7).
        glDisable(GL_SCISSOR_TEST);
    }
    // Fixed figures, unrelated to the clears above, that the test can recognise when they turn up
    // in the renderer's statistics.
    engine::OverlayDraws LastDraws() const override { return {3, 200}; }
};

TEST_F(RenderFixture, OverlaysStaySharpOverAScaledSceneAndAreCounted) {
    AddCamera({0, 0, -3});
    AddBox({0, 0, 0}, Color::White(), {1, 1, 1}, "Unlit");
    CheckerOverlay overlay;
    // The renderer is handed the address of a local object, so the overlay must be removed before
    // the test ends.
    renderer->AddOverlay(&overlay);
    QualitySettings::renderScale = 0.5f;
    Render();
    // Exact 255 and 0 are asked for: an overlay drawn into the half-size picture and then enlarged
    // could not keep a pattern one pixel wide.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(x, HEIGHT - 1 - y).r, (x + y) % 2 == 0 ? 255 : 0) << x << "," << y;
    const engine::RenderStats& stats = renderer->Stats();
    EXPECT_EQ(stats.overlayDrawCalls, 3);
    EXPECT_EQ(stats.overlayTriangles, 200);
    EXPECT_GE(stats.drawCalls, 3 + 2) << "the box, the scaling and the overlay's";
    renderer->RemoveOverlay(&overlay);
    // A further frame shows that the overlay's counts start afresh and are not carried over from
    // the last one.
    Render();
    EXPECT_EQ(renderer->Stats().overlayDrawCalls, 0);
}

TEST_F(RenderFixture, WhatTheFogHasSwallowedIsLeftOutOnlyWhereItIsWhollyLost) {
    AddCamera({0, 0, 0});
    engine::RenderSettings::fogMode = engine::eFogMode::Linear;
    engine::RenderSettings::fogStartDistance = 10.f;
    engine::RenderSettings::fogEndDistance = 50.f;
    // Nearest faces at 20 m (in the haze), 49 m (nearly lost) and 60 m (lost).
    AddBox({-3, 0, 20.5f}, Color::White(), {1, 1, 1}, "Unlit");
    AddBox({0, 0, 49.5f}, Color::White(), {1, 1, 1}, "Unlit");
    AddBox({3, 0, 60.5f}, Color::White(), {1, 1, 1}, "Unlit");
    for (int level : LEVELS) {
        QualitySettings::SetLevel(level);
        Render();
        const int drawn = renderer->Stats().visibleRenderers;
        // At 49 m the fog is (49 - 10) / 40 = 97.5 % thick, so that box still shows a little and
        // has to be kept. Only the one at 60 m, past the end at 50, may go, and only at levels
        // that cull.
        EXPECT_EQ(drawn, QualitySettings::cullFogged ? 2 : 3) << "level " << level;
    }
    // Exponential fog thins things without ever hiding them fully: density 0.1 at 60 m still lets
    // about 0.25 % through. Low has culling on and the end distance is still 50, so all three
    // boxes being drawn shows that the fog's mode decides.
    engine::RenderSettings::fogMode = engine::eFogMode::Exponential;
    engine::RenderSettings::fogDensity = 0.1f;
    QualitySettings::SetLevel(QualitySettings::LOW);
    Render();
    EXPECT_EQ(renderer->Stats().visibleRenderers, 3) << "only linear fog has an end";
}

} // namespace
} // namespace rendertest
