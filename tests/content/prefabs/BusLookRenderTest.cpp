// The coach as a player sees it from outside: head lamps that light up
// and throw their beams on the road, signal lamps that flash amber on
// their own side, a fitted strobe bar flashing its colour, each bumper
// (or none) on its end, liveries that tell apart, and the door view
// looking into the open door. The pictures are kept in the test output
// folder ("bus-*.png").

#include "content/meshes/BusTextures.h"
#include "content/prefabs/BusPrefab.h"
#include "content/scenes/DriveLighting.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/storage/SaveStore.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/StroboController.h"
#include "game/Essentials/GameLayers.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vector3;

// What a block of the picture holds.
struct Tally {
    double brightness = 0; // mean of r + g + b
    int amber = 0, red = 0, blue = 0, total = 0;
    engine::Vector3 mean{0.f};
};

class BusLookRenderTest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 360;

    void SetUp() override {
        engine::Paths::SetDataDir(testkit::FreshDir("bus-look"));
        engine::SaveStore::Close();
        device_ = engine::GraphicsDevice::CreateOffscreen(WIDTH, HEIGHT, 4);
        ASSERT_NE(device_, nullptr) << engine::GraphicsDevice::LastError();
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddSystem<engine::AnimationSystem>();
        engine_->AddSystem<engine::Renderer>(*device_);
        engine_->Scenes().Register("Showroom", [](engine::SceneBuild&) {});
        engine_->Scenes().Load("Showroom");
        GameLayers::Define();
        engine::RenderSettings::Reset();
        content::DriveLighting::Apply();
        auto* road = SceneObject::Create("Ground")->AddComponent<engine::MeshRenderer>();
        road->SetMesh(engine::Primitives::Plane(200.f, 200.f));
        auto asphalt = engine::Material::Create("Lit");
        asphalt->SetColor(engine::Color(0.3f, 0.3f, 0.32f));
        road->materials = {asphalt};
        // Standing at the origin facing +z: its model's ground frame is the world's.
        bus_ = content::BusPrefab::Build()->GetComponent<BusElementAssistant>();
        eye_ = SceneObject::Create("Camera");
        eye_->SetTag("MainCamera");
        camera_ = eye_->AddComponent<engine::Camera>();
        camera_->fieldOfView = 40.f;
        camera_->nearClipPlane = 0.2f;
    }
    void TearDown() override {
        engine_.reset();
        device_.reset();
        engine::RenderSettings::Reset();
        engine::SaveStore::Close();
    }

    void Frames(int n) { engine_->RunFrames(n, 1.f / 60.f); }
    void LookFrom(const Vector3& eye, const Vector3& at) {
        eye_->GetTransform().SetPosition(eye);
        eye_->GetTransform().LookAt(at);
    }
    engine::Image Shoot(const std::string& name = {}) {
        Frames(1);
        engine::Image image = device_->ReadPixels();
        if (!name.empty()) image.SavePngRgb((testkit::OutputDir() / ("bus-" + name + ".png")).string());
        return image;
    }

    // The block of `half` pixels each way round where `world` lands.
    Tally Around(const engine::Image& image, const Vector3& world, int half) const {
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.f) << "in front of the camera";
        const int cx = static_cast<int>(screen.x), cy = HEIGHT - 1 - static_cast<int>(screen.y);
        Tally t;
        for (int y = std::max(0, cy - half); y <= std::min(HEIGHT - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(WIDTH - 1, cx + half); ++x) {
                const auto c = image.At(x, y);
                ++t.total;
                t.brightness += c.r + c.g + c.b;
                t.mean += Vector3(c.r, c.g, c.b);
                if (c.r > 200 && c.g > 90 && c.g < c.r - 25 && c.b < c.g / 2) ++t.amber;
                if (c.r > 150 && c.g < c.r / 2 && c.b < c.r / 2) ++t.red;
                if (c.b > 150 && c.r < c.b / 2 && c.g < c.b * 3 / 4) ++t.blue;
            }
        if (t.total) {
            t.brightness /= t.total;
            t.mean /= static_cast<float>(t.total);
        }
        return t;
    }
    // Mean difference of two pictures round a point, 0..255.
    double Difference(const engine::Image& a, const engine::Image& b, const Vector3& world, int half) const {
        const Vector3 screen = camera_->WorldToScreenPoint(world);
        const int cx = static_cast<int>(screen.x), cy = HEIGHT - 1 - static_cast<int>(screen.y);
        double sum = 0;
        int n = 0;
        for (int y = std::max(0, cy - half); y <= std::min(HEIGHT - 1, cy + half); ++y)
            for (int x = std::max(0, cx - half); x <= std::min(WIDTH - 1, cx + half); ++x) {
                const auto p = a.At(x, y), q = b.At(x, y);
                sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
                ++n;
            }
        return n ? sum / n : 0.0;
    }

    const content::BusShape& Shape() const { return content::BusPrefab::Shape(); }

    std::unique_ptr<engine::GraphicsDevice> device_;
    std::unique_ptr<engine::Engine> engine_;
    BusElementAssistant* bus_ = nullptr;
    SceneObject* eye_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

TEST_F(BusLookRenderTest, HeadLampsLightUpAndThrowTheirBeamsOnTheRoad) {
    LookFrom({-6.f, 3.f, 24.f}, {0.f, 0.6f, 9.f});
    const Vector3 lamp(-0.87f, 0.96f, Shape().Front()), road(-1.2f, 0.f, Shape().Front() + 8.f);
    const engine::Image off = Shoot("lights-off");
    bus_->ToggleLight();
    const engine::Image low = Shoot("lights-low");
    EXPECT_GT(Around(low, lamp, 4).brightness, Around(off, lamp, 4).brightness + 90.0) << "the lamp shines";
    EXPECT_GT(Around(low, road, 12).brightness, Around(off, road, 12).brightness + 40.0)
        << "a beam on the road";
    bus_->ToggleLight();
    bus_->ToggleLight();
    const engine::Image out = Shoot();
    EXPECT_LT(std::abs(Around(out, lamp, 4).brightness - Around(off, lamp, 4).brightness), 10.0)
        << "switched off again";
}

TEST_F(BusLookRenderTest, ASignalFlashesAmberOnItsOwnSideOnly) {
    LookFrom({-3.f, 1.8f, 14.f}, {0.f, 1.f, 6.f});
    const Vector3 left(-1.18f, 0.96f, Shape().Front()), right(1.18f, 0.96f, Shape().Front());
    EXPECT_EQ(Around(Shoot(), left, 3).amber, 0) << "an unlit lens is not a lit one";
    bus_->ToggleSeinKiri();
    int litFrames = 0, darkFrames = 0;
    const int frames = static_cast<int>(content::BusPrefab::SIGNAL_PERIOD * 60.f * 2.f);
    for (int i = 0; i < frames; ++i) {
        const bool first = i == 0, middle = i == frames / 4 + 2;
        const engine::Image picture = Shoot(first ? "signal-lit" : middle ? "signal-dark" : "");
        const Tally l = Around(picture, left, 3);
        (l.amber > l.total / 3 ? litFrames : darkFrames)++;
        EXPECT_EQ(Around(picture, right, 3).amber, 0) << "frame " << i << ": the right signal stays out";
    }
    EXPECT_GT(litFrames, frames / 4) << "flashing";
    EXPECT_GT(darkFrames, frames / 4) << "flashing, not burning";
    bus_->ToggleSeinKiri();
    EXPECT_EQ(Around(Shoot(), left, 3).amber, 0) << "switched off";
}

TEST_F(BusLookRenderTest, AFittedStrobeBarFlashesItsVariationsColour) {
    LookFrom({-2.f, 5.5f, 13.f}, {0.f, 3.2f, 5.f});
    const Vector3 leftHalf(-0.55f, Shape().height - 0.1f, 5.8f),
        rightHalf(0.55f, Shape().height - 0.1f, 5.8f);
    const struct {
        int variation;
        int Tally::*colour;
        const char* name;
    } cases[] = {{0, &Tally::red, "red"}, {1, &Tally::blue, "blue"}};
    for (const auto& c : cases) {
        bus_->strobo->SetActive(true);
        bus_->stroboController->SetVariation(c.variation);
        int leftLit = 0, rightLit = 0;
        for (int i = 0; i < 40; ++i) {
            const engine::Image picture = Shoot(i == 0 ? std::string("strobo-") + c.name : "");
            leftLit += Around(picture, leftHalf, 3).*c.colour > 3;
            rightLit += Around(picture, rightHalf, 3).*c.colour > 3;
        }
        EXPECT_GT(leftLit, 3) << c.name << ": the left half flashes";
        EXPECT_GT(rightLit, 3) << c.name << ": the right half flashes";
        EXPECT_LT(leftLit, 36) << c.name << ": and goes dark between";
        bus_->strobo->SetActive(false);
    }
}

TEST_F(BusLookRenderTest, EachBumperOrNoneSitsOnItsEnd) {
    const int bumpers = static_cast<int>(bus_->bumperFront.size());
    ASSERT_EQ(static_cast<int>(bus_->bumperRear.size()), bumpers);
    const struct {
        const char* end;
        Vector3 eye, at, probe;
    } ends[] = {{"front", {-3.5f, 1.3f, 10.5f}, {0.f, 0.8f, 6.f}, {0.f, 0.5f, Shape().Front() + 0.1f}},
                {"rear", {-3.5f, 1.4f, -10.5f}, {0.f, 0.9f, -6.f}, {0.f, 0.5f, Shape().Rear() - 0.1f}}};
    for (const auto& e : ends) {
        LookFrom(e.eye, e.at);
        std::vector<engine::Image> pictures;
        for (int b = -1; b < bumpers; ++b) {
            bus_->ApplyLook(0, 0, b, b);
            pictures.push_back(Shoot(std::string(e.end) + "-bumper" + (b < 0 ? "-none" : std::to_string(b))));
        }
        for (std::size_t i = 0; i < pictures.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GT(Difference(pictures[i], pictures[j], e.probe, 14), 8.0)
                    << e.end << ": pictures " << j << " and " << i << " (0 is none) look alike";
    }
}

TEST_F(BusLookRenderTest, LiveriesTellApartFromTheSide) {
    LookFrom({-17.f, 2.5f, 1.f}, {0.f, 1.7f, 0.f});
    // The panel below the windows, behind the door.
    const Vector3 panel(-Shape().HalfWidth(), 1.2f, -1.f);
    // Pictures of its own: the run's are painted only as the game wears them.
    for (auto& picture : bus_->livery)
        picture = engine::Texture::FromImage(engine::Image(1, 1));
    std::vector<Vector3> colours;
    for (int l = 0; l < content::BusTextures::LIVERY_COUNT; ++l) {
        bus_->ApplyLook(l, l, -1, -1);
        colours.push_back(Around(Shoot(l < 2 ? "livery" + std::to_string(l) : ""), panel, 20).mean);
    }
    for (std::size_t i = 0; i < colours.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(glm::length(colours[i] - colours[j]), 12.f) << "liveries " << j << " and " << i;
}

TEST_F(BusLookRenderTest, TheDoorViewLooksIntoTheOpenDoor) {
    // Where the camera rig's door view stands.
    LookFrom({-4.2f, 1.9f, 6.5f}, {-1.3f, 1.3f, 3.6f});
    const Vector3 opening(-Shape().HalfWidth(), 1.6f, (Shape().doorRear + Shape().doorFront) * 0.5f);
    const engine::Image shut = Shoot("door-shut");
    BusElementAssistant::ToggleDoor();
    Frames(static_cast<int>(content::BusPrefab::DOOR_SWING_SECONDS * 60.f) + 10);
    const engine::Image open = Shoot("door-open");
    EXPECT_GT(Difference(shut, open, opening, 16), 25.0) << "the leaf swung away from the opening";
}

} // namespace
