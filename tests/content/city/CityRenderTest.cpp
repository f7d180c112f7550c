// The city drawn from above and from the street: asphalt where the camera
// looks down on a road, paving and kerbs beside it, sky above the
// rooftops. Pictures of the views are kept in the test output folder.

#include "content/city/CityBuilder.h"
#include "content/city/CityModel.h"
#include "content/scenes/DriveLighting.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;

TEST(CityRender, AsphaltUnderfootAndSkyOverhead) {
    auto device = engine::GraphicsDevice::CreateOffscreen(320, 180, 0);
    ASSERT_NE(device, nullptr) << engine::GraphicsDevice::LastError();
    engine::Engine core;
    core.AddSystem<engine::PhysicsWorld>();
    core.AddSystem<engine::Renderer>(*device);
    core.Scenes().Register("City", [](engine::SceneBuild&) {});
    core.Scenes().Load("City");
    auto model = content::CityModel::Load(std::string(LINTAS_MAPS_DIR) + "/Jakarta.json");
    ASSERT_NE(model, nullptr);
    content::DriveLighting::Apply();
    ASSERT_NE(content::CityBuilder::BuildNow(model), nullptr);
    auto* eye = engine::SceneObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>()->farClipPlane = 1200.f;

    // Straight down onto the middle of a lane of the avenue, between its markings.
    const auto cp = model->CheckpointPose(1);
    ASSERT_TRUE(cp);
    const auto& thamrin =
        model->Network().Roads()[static_cast<std::size_t>(model->Map().RoadIndex("thamrin"))];
    const auto foot = model->Network().Locate(cp->position);
    const engine::Vector2 lane = thamrin.curve.PointAt(foot.distance + 1.5f) +
                                 thamrin.curve.RightAt(foot.distance + 1.5f) * thamrin.LaneOffset(false, 1);
    eye->GetTransform().SetPosition(Vector3(lane.x, 6.f, lane.y));
    eye->GetTransform().SetEulerAngles({90.f, 0.f, 0.f});
    core.RunFrames(2, 1.f / 60.f);
    engine::Image down = device->ReadPixels();
    down.SavePngRgb((testkit::OutputDir() / "city-down.png").string());
    const auto c = down.At(down.Width() / 2, down.Height() / 2);
    EXPECT_LT(std::abs(c.r - c.b), 25) << "asphalt is grey";
    EXPECT_LT(c.r + c.g + c.b, 3 * 150) << "and dark";

    // Up into the sky from the junction.
    eye->GetTransform().SetPosition({0.f, 2.f, 520.f});
    eye->GetTransform().SetEulerAngles({-60.f, 0.f, 0.f});
    core.RunFrames(1, 1.f / 60.f);
    const engine::Image up = device->ReadPixels();
    const auto s = up.At(up.Width() / 2, up.Height() / 4);
    EXPECT_GT(s.b, s.r + 20) << "blue sky";

    // Pictures for a person: the junction from above and the skyline.
    struct View {
        const char* name;
        Vector3 position, euler;
    };
    for (const View& v : {View{"junction", {40.f, 45.f, 470.f}, {40.f, -50.f, 0.f}},
                          View{"skyline", {-220.f, 80.f, 720.f}, {16.f, 150.f, 0.f}}}) {
        eye->GetTransform().SetPosition(v.position);
        eye->GetTransform().SetEulerAngles(v.euler);
        core.RunFrames(1, 1.f / 60.f);
        device->ReadPixels().SavePngRgb(
            (testkit::OutputDir() / (std::string("city-") + v.name + ".png")).string());
    }
    engine::RenderSettings::Reset();
}

} // namespace
