// The drive as a player first sees it: from the chase view the bus stands
// on a road of the city under the sky; from the cabin the dashboard lies at
// the bottom of the picture, its dials and the speed in figures in view,
// and the road runs ahead. The pictures are kept in the test output folder.

#include "DriveFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/Bus/BusElementAssistant.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

namespace {

struct Tally {
    int bright = 0, warm = 0, dark = 0, sky = 0, total = 0;
};

// Counts kinds of pixels in a block of the picture (fractions of its size).
Tally Count(const engine::Image& image, float x0, float y0, float x1, float y1) {
    Tally t;
    for (int y = static_cast<int>(y0 * image.Height()); y < static_cast<int>(y1 * image.Height()); ++y)
        for (int x = static_cast<int>(x0 * image.Width()); x < static_cast<int>(x1 * image.Width()); ++x) {
            const auto c = image.At(x, y);
            ++t.total;
            if (c.r + c.g + c.b > 450) ++t.bright;
            if (c.r > c.g + 60 && c.r > c.b + 60) ++t.warm;
            if (c.r + c.g + c.b < 120) ++t.dark;
            if (c.b > c.r + 15 && c.b > 120) ++t.sky;
        }
    return t;
}

// Mean difference of two pictures over a block, 0..255.
double Difference(const engine::Image& a, const engine::Image& b, float x0, float y0, float x1, float y1) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * a.Height()); y < static_cast<int>(y1 * a.Height()); ++y)
        for (int x = static_cast<int>(x0 * a.Width()); x < static_cast<int>(x1 * a.Width()); ++x) {
            const auto p = a.At(x, y), q = b.At(x, y);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

TEST(DriveView, ChaseViewShowsTheBusOnTheRoadAndTheCabinViewTheDashboard) {
    drivetest::DriveFixture::Setup setup;
    setup.render = true;
    drivetest::DriveFixture drive(setup);
    ASSERT_NE(drive.Device(), nullptr);
    ASSERT_TRUE(drive.RunUntil([&] { return drive.Placed(); }, 600))
        << "the start point never placed the bus";
    drive.Frames(120);
    ASSERT_NE(drive.StartRendering(), nullptr);
    drive.Frames(2);
    engine::Image chase = drive.Device()->ReadPixels();
    chase.SavePngRgb((testkit::OutputDir() / "drive-chase.png").string());
    std::printf("chase: %d draw calls, %d triangles\n", drive.Renderer()->Stats().drawCalls,
                drive.Renderer()->Stats().triangles);

    // Between the towers the sky shows at the top; the white and red coach
    // stands in the middle, above the dashboard.
    const Tally sky = Count(chase, 0.f, 0.f, 1.f, 0.1f);
    // (A strip between the towers and the HUD's top row: about 5 %.)
    EXPECT_GT(sky.sky, sky.total / 25) << "sky at the top of the chase view";
    const Tally bus = Count(chase, 0.44f, 0.25f, 0.56f, 0.6f);
    EXPECT_GT(bus.bright + bus.warm, bus.total / 4) << "the coach in the middle of the chase view";
    const Tally road = Count(chase, 0.3f, 0.62f, 0.36f, 0.66f);
    EXPECT_LT(road.bright + road.warm, road.total / 4) << "grey road beside the coach";

    BusElementAssistant::_Instance->cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    drive.Frames(3);
    engine::Image cabin = drive.Device()->ReadPixels();
    cabin.SavePngRgb((testkit::OutputDir() / "drive-cabin.png").string());
    // The bottom of the cabin view is the bus's own dashboard: taking the
    // interior away changes it, while the road ahead stays as it was.
    engine::SceneObject* interior = drive.Bus()->FindChild("Interior");
    ASSERT_NE(interior, nullptr);
    interior->SetActive(false);
    drive.Frames(1);
    const engine::Image bare = drive.Device()->ReadPixels();
    EXPECT_GT(Difference(cabin, bare, 0.38f, 0.8f, 0.62f, 1.f), 20.0) << "the dashboard along the bottom";
    EXPECT_LT(Difference(cabin, bare, 0.3f, 0.3f, 0.7f, 0.5f), 3.0)
        << "the road ahead through the windscreen";
    interior->SetActive(true);
    drive.Frames(1);

    // The cab's own gauges are in the picture, and the speed in figures on
    // the screen between the dials shows bright on its dark glass.
    const engine::Camera* eye = BusElementAssistant::_Instance->cam->GetCamera();
    ASSERT_NE(eye, nullptr);
    for (const char* name : {"Speed dial", "Engine dial", "Speed screen"}) {
        engine::SceneObject* gauge = drive.Bus()->FindChild(name);
        ASSERT_NE(gauge, nullptr) << name;
        const engine::Vector3 at = eye->WorldToScreenPoint(gauge->GetTransform().Position());
        EXPECT_GT(at.z, 0.f) << name << " in front of the driver";
        EXPECT_TRUE(at.x > 0.2f * cabin.Width() && at.x < 0.8f * cabin.Width()) << name << " at x " << at.x;
        EXPECT_TRUE(at.y > 0.f && at.y < 0.4f * cabin.Height())
            << name << " low in the picture, at y " << at.y;
    }
    const engine::Vector3 screen =
        eye->WorldToScreenPoint(drive.Bus()->FindChild("Speed screen")->GetTransform().Position());
    const float fx = screen.x / static_cast<float>(cabin.Width());
    const float fy = 1.f - screen.y / static_cast<float>(cabin.Height()); // the picture's rows run down
    int figures = 0;
    for (int y = static_cast<int>((fy - 0.04f) * cabin.Height());
         y < static_cast<int>((fy + 0.04f) * cabin.Height()); ++y)
        for (int x = static_cast<int>((fx - 0.03f) * cabin.Width());
             x < static_cast<int>((fx + 0.03f) * cabin.Width()); ++x) {
            const auto c = cabin.At(x, y);
            if (c.b > 170 && c.g > 150 && c.r < c.b - 40) ++figures;
        }
    EXPECT_GT(figures, 12) << "pixels of the speed's figures round " << screen.x << ", " << screen.y;
}

} // namespace
