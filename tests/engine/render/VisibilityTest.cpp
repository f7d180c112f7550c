// Visibility notifications, batching counts, render targets and overlays.

#include "RenderFixture.h"

#include "engine/render/OverlayDrawer.h"
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

namespace rendertest {
namespace {

using engine::Color;
using engine::Vector3;

// Keeps running totals of both notifications and does not reset them, so a test expects the sum of
// all changes so far: seen, lost and seen again leaves visible at 2 and invisible at 1.
class VisibilityProbe : public engine::Component {
public:
    int visible = 0;
    int invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

class VisibilityRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = AddCamera({0, 0, -5});
        box = AddBox({0, 0, 0}, Color::White());
        // The probe has to sit on the same object as the box's renderer, since the tests read that
        // renderer's visibility from it.
        probe = box->Owner().AddComponent<VisibilityProbe>();
    }
    engine::Camera* camera = nullptr;
    engine::MeshRenderer* box = nullptr;
    VisibilityProbe* probe = nullptr;
};

TEST_F(VisibilityRender, EnteringAndLeavingTheViewIsReportedOnce) {
    // Three frames with the box in view must give one notification: the change of state is
    // reported, not the state of each frame.
    Render(3);
    EXPECT_EQ(probe->visible, 1);
    EXPECT_EQ(probe->invisible, 0);
    box->GetTransform().SetPosition({0, 0, -20}); // behind the camera
    Render(3);
    EXPECT_EQ(probe->invisible, 1);
    // Goes from one unseen place straight to another. The state stays invisible, so the count must
    // stay at 1.
    box->GetTransform().SetPosition({30, 0, 0}); // beside the view
    Render(2);
    EXPECT_EQ(probe->invisible, 1);
    box->GetTransform().SetPosition({0, 0, 2});
    Render(2);
    EXPECT_EQ(probe->visible, 2);
}

TEST_F(VisibilityRender, VisibleToAnyCameraCountsAsVisible) {
    Render();
    // Yaw 180 turns this camera towards negative z, while the box lies 25 units away on the
    // positive side.
    auto* second = AddCamera({0, 0, -25}, {0, 180, 0}); // looks away from the box
    second->rect = {0.5f, 0, 0.5f, 1};
    camera->rect = {0, 0, 0.5f, 1};
    Render();
    // With this camera off, the second still renders but looks the other way, so the box counts as
    // unseen although a camera is active.
    camera->Owner().SetActive(false); // the only camera that saw it
    Render();
    EXPECT_EQ(probe->invisible, 1);
    // At yaw 0 the second camera faces positive z and has the box ahead of it, which alone must
    // bring the second visible report.
    second->Owner().GetTransform().SetEulerAngles({0, 0, 0});
    Render();
    EXPECT_EQ(probe->visible, 2);
}

TEST_F(VisibilityRender, HidingTheRendererReportsInvisible) {
    Render();
    // The box stays in front of the camera here, so the report can come only from the renderer
    // being switched off.
    box->SetEnabled(false);
    Render();
    EXPECT_EQ(probe->invisible, 1);
    box->SetEnabled(true);
    Render();
    EXPECT_EQ(probe->visible, 2);
}

TEST_F(RenderFixture, RepeatedPropsShareOneDrawCall) {
    AddCamera({0, 10, -30}, {15, 0, 0});
    AddSun({50, 30, 0});
    auto mesh = engine::Primitives::Box();
    auto paint = engine::Material::Create("Lit");
    auto other = engine::Material::Create("Lit");
    other->SetColor(Color::Red());
    // Lays out 10 columns and 6 rows, two units apart. Prop 37, for example, gets x = 7 * 2 - 9 =
    // 5 and z = 3 * 2 = 6.
    for (int i = 0; i < 60; ++i) {
        auto* object = engine::SceneObject::Create("Prop");
        object->GetTransform().SetPosition(
            {static_cast<float>(i % 10) * 2.f - 9.f, 0, static_cast<float>(i / 10) * 2.f});
        auto* r = object->AddComponent<engine::MeshRenderer>();
        r->SetMesh(mesh);
        // Props 0 to 49 share one material and the last 10 use the other. With one shared mesh
        // that makes two groups, hence two draws for 60 instances.
        r->SetMaterial(i < 50 ? paint : other);
    }
    Render();
    const auto& stats = renderer->Stats();
    EXPECT_EQ(stats.drawCalls, 2) << "one instanced draw per mesh and material";
    EXPECT_EQ(stats.instances, 60);
    EXPECT_EQ(stats.triangles, 60 * 12);
    EXPECT_EQ(stats.visibleRenderers, 60);
}

TEST_F(RenderFixture, CameraDrawsIntoATextureForTheMinimap) {
    AddCamera({0, 0, -5});
    AddSun({50, 30, 0});
    AddBox({0, 0, 0}, Color::Green());
    auto* minimap = AddCamera({0, 20, 0}, {90, 0, 0});
    minimap->Owner().SetTag("Untagged");
    minimap->orthographic = true;
    minimap->orthographicSize = 2.f;
    minimap->targetTexture = std::make_shared<engine::RenderTexture>(32, 32);
    minimap->backgroundColor = Color::Red();
    Render();
    engine::Image map = minimap->targetTexture->ReadPixels();
    EXPECT_GT(map.At(16, 16).g, 100) << "the box seen from above";
    EXPECT_EQ(map.At(1, 1).r, 255) << "background around it";
    // Red is the minimap's clear colour, so a red corner here would mean its clear had reached the
    // screen instead of the texture.
    EXPECT_LT(At(2, 2).r, 10) << "the screen is not cleared by the minimap's colour";
    EXPECT_NE(minimap->targetTexture->Color()->GlId(), 0u);
}

class CornerOverlay : public engine::OverlayDrawer {
public:
    int calls = 0;
    int width = 0, height = 0;
    void DrawOverlay(int w, int h) override {
        ++calls;
        width = w;
        height = h;
        // glClear obeys the scissor box, which keeps the blue to a 10 by 10 corner. The test must
        // be switched off again afterwards, or later clears and draws would be clipped to that
        // corner too.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 10, 10); // bottom-left corner
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(RenderFixture, OverlaysDrawOverTheFrameUntilRemoved) {
    AddCamera({0, 0, -5});
    CornerOverlay overlay;
    renderer->AddOverlay(&overlay);
    // Adding the same overlay twice must not make it draw twice; the single call counted after one
    // Render shows that.
    renderer->AddOverlay(&overlay);
    Render();
    EXPECT_EQ(overlay.calls, 1);
    EXPECT_EQ(overlay.width, WIDTH);
    EXPECT_EQ(overlay.height, HEIGHT);
    // Image rows count from the top while GL counts from the bottom, so HEIGHT - 3 falls inside
    // the scissored corner. The opposite corner must have no blue.
    EXPECT_EQ(At(3, HEIGHT - 3).b, 255);
    EXPECT_EQ(At(WIDTH - 3, 3).b, 0);
    // The renderer was handed the address of a local, so the overlay has to be removed before the
    // test returns.
    renderer->RemoveOverlay(&overlay);
    Render();
    EXPECT_EQ(overlay.calls, 1);
    EXPECT_EQ(At(3, HEIGHT - 3).b, 0);
}

} // namespace
} // namespace rendertest
