// The test track scene: it builds, the bus drives on it, the AI cars lap
// their lane, and the camera views render what a player expects.
#include "content/demos/TestTrack.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/AICarController.h"
#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// Gives the first match or null; for scenes where one such component is expected, as it does not
// say when there are more.
template <class T> T* Find(Scene& scene) {
    const std::vector<T*> all = scene.FindComponents<T>();
    return all.empty() ? nullptr : all.front();
}

// Goes by the owner's tag, because the scene may hold more vehicles than the one the player
// drives. Null when none is tagged.
VehicleController* PlayerBus(Scene& scene) {
    for (VehicleController* v : scene.FindComponents<VehicleController>())
        if (v->Owner().CompareTag("Player")) return v;
    return nullptr;
}

// Loads the track with the game's systems but no sound output. The systems go in before the scene
// is loaded, and the drawing device is left to the one test that needs pictures, so the others run
// without GL.
class TestTrackTest : public ::testing::Test {
protected:
    TestTrackTest() {
        content::GameSystemsConfig systems;
        systems.audio.output = engine::eAudioOutput::None;
        content::GameSystems::Add(engine, systems);
        content::RegisterTestTrackScene();
        scene = engine.Scenes().Load(content::TEST_TRACK_SCENE);
    }
    // Simulates in fixed steps of 0.02 s, independent of real time: Run(0.5f) is about 25 frames.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += 0.02f)
            engine.Frame(0.02f);
    }
    // Tests the condition before each step, so it runs no frame when it already holds. Reaching
    // the limit is not reported; the caller has to check the outcome itself.
    void RunUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0.f; t < limit && !done(); t += 0.02f)
            engine.Frame(0.02f);
    }
    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(TestTrackTest, TheBusDrivesOffAndTheCarsKeepToTheirLane) {
    ASSERT_NE(scene, nullptr);
    VehicleController* bus = PlayerBus(*scene);
    ASSERT_NE(bus, nullptr);
    Run(0.5f);
    EXPECT_LT(bus->speed, 0.5f) << "standing on the ground, not falling";
    // Drives the controller directly, with no input device involved; the next test covers the way
    // through keys, pointer and gamepad.
    bus->aiMode = true;
    bus->gasInput = 1.f;
    Run(5.f);
    EXPECT_GT(bus->speed, 20.f);

    // Every AI car is still on the road.
    const std::vector<Vector3> line = content::TestTrackCentreLine();
    const std::vector<AICarController*> cars = scene->FindComponents<AICarController>();
    EXPECT_FALSE(cars.empty());
    for (AICarController* ai : cars) {
        const Vector3 p = ai->GetTransform().Position();
        // Measures to the line's points, not to the stretches between them, so the result can only
        // be too large, never too small. A car within half the road's width of a point is
        // therefore surely on the road.
        float nearest = 1e9f;
        for (const Vector3& q : line)
            nearest = std::min(nearest, Math::Distance({p.x, 0.f, p.z}, q));
        EXPECT_LT(nearest, content::TEST_TRACK_ROAD_WIDTH * 0.5f) << ai->Owner().Name();
        // A car that had stopped would still be on the road, so its speed is checked as well.
        EXPECT_GT(ai->carController->speed, 10.f) << ai->Owner().Name();
    }
}

// A person at the keyboard, the mouse on the on-screen pedal, a gamepad.
struct Driver {
    const char* what;
    // One function both presses and releases, by its last argument, so each device lets go of
    // exactly what it held.
    std::function<void(InputSystem&, const Vector2& pedal, bool down)> hold;
};

TEST_F(TestTrackTest, APersonDrivesTheBusWithKeysMouseOrGamepad) {
    auto* input = engine.GetSystem<InputSystem>();
    auto* ui = engine.GetSystem<UiSystem>();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(ui, nullptr);
    // Both systems must use the same screen size: the pedal's place comes from the UI and is
    // handed to the input system as a pointer position.
    input->SetScreenSize(1280, 720);
    ui->SetScreenSize(1280, 720);
    input->InjectGamepadConnected(0);
    VehicleController* bus = PlayerBus(*scene);
    ASSERT_NE(bus, nullptr);
    const std::vector<GasPedal*> pedals = scene->FindComponents<GasPedal>();
    ASSERT_EQ(pedals.size(), 1u);
    Run(0.5f);
    // Brings the rectangles up to date for the size just set before the pedal's centre is read
    // from them.
    ui->Layout();
    const Vector2 pedal = pedals.front()->GetComponent<AnchoredRect>()->ScreenRect().Center();

    const Driver drivers[] = {
        {"keyboard", [](InputSystem& in, const Vector2&, bool down) { in.InjectKey(eKey::Up, down); }},
        {"mouse on the gas pedal",
         [](InputSystem& in, const Vector2& at, bool down) {
             // Puts the pointer over the pedal before the button goes down there.
             in.InjectPointerMove(at);
             in.InjectPointerButton(0, down, at);
         }},
        {"gamepad", [](InputSystem& in, const Vector2&,
                       bool down) { in.InjectGamepadAxis(0, eGamepadAxis::RightTrigger, down ? 1.f : 0.f); }},
    };
    // Every driver has to start from a standstill, or speed left over from the one before would
    // pass for its own. So each turn ends with braking, and the last check proves the bus has
    // stopped.
    for (const Driver& d : drivers) {
        d.hold(*input, pedal, true);
        Run(3.f);
        EXPECT_GT(bus->speed, 8.f) << d.what;
        d.hold(*input, pedal, false);
        input->InjectKey(eKey::Down, true);
        RunUntil([&] { return bus->speed < 0.3f; }, 10.f);
        input->InjectKey(eKey::Down, false);
        Run(0.2f);
        EXPECT_LT(bus->speed, 0.5f) << d.what << ": the brake key stops it again";
    }
}

// A picture read back from the device, with a way to ask how much of it looks a certain way.
// Shares tolerate small changes in drawing that an exact comparison would not.
struct Pixels {
    Image image;
    // Share of a region's pixels that pass a test; the region in fractions of the picture.
    float Share(float x0, float y0, float x1, float y1,
                const std::function<bool(const Color32&)>& test) const {
        // The bounds are cut to whole pixels and the far edge is left out. On a 640 by 360 picture
        // the region 0, 0, 1, 0.2 covers rows 0 to 71, 46080 pixels, so a share above 0.3 needs
        // more than 13824 hits. An empty region gives 0 instead of dividing by zero.
        int hit = 0, all = 0;
        for (int y = static_cast<int>(y0 * image.Height()); y < static_cast<int>(y1 * image.Height()); ++y)
            for (int x = static_cast<int>(x0 * image.Width()); x < static_cast<int>(x1 * image.Width());
                 ++x) {
                ++all;
                if (test(image.At(x, y))) ++hit;
            }
        return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.f;
    }
};

// Warm yellow to orange: (230, 150, 40) passes, while a light grey (200, 200, 200) fails on its
// blue.
bool BusPaint(const Color32& c) {
    return c.r > 170 && c.g > 100 && c.b < 90 && c.r > c.g;
}
// Blue has to lead red by more than 30, so that white and grey do not count as sky.
bool Sky(const Color32& c) {
    return c.b > 150 && c.b > c.r + 30;
}

TEST_F(TestTrackTest, ChaseCabinAndDoorViewsShowWhatTheyShould) {
    auto device = GraphicsDevice::CreateOffscreen(WIDTH, HEIGHT, 0);
    if (!device) GTEST_SKIP() << "no offscreen GL here: " << GraphicsDevice::LastError();
    auto* rig = Find<VehicleCamera>(*scene);
    ASSERT_NE(rig, nullptr);
    Run(1.f);
    // Added only once the bus has settled, so the second before it costs no drawing.
    engine.AddSystem<Renderer>(*device);

    // Switches the view, runs two frames and reads the picture back. The file is saved before any
    // check on it, so a failing view can be looked at.
    auto shoot = [&](int view, const char* file) {
        rig->SwitchView(view);
        engine.Frame(1.f / 60.f);
        engine.Frame(1.f / 60.f);
        Pixels p{device->ReadPixels()};
        p.image.SavePngRgb((testkit::OutputDir() / file).string());
        return p;
    };
    const Pixels chase = shoot(VehicleCamera::VIEW_TOP, "track_chase.png");
    EXPECT_GT(chase.Share(0.35f, 0.3f, 0.65f, 0.8f, BusPaint), 0.15f)
        << "the bus in the middle of the picture";
    EXPECT_GT(chase.Share(0.f, 0.f, 1.f, 0.2f, Sky), 0.3f) << "sky above";

    const Pixels cabin = shoot(VehicleCamera::VIEW_CABIN, "track_cabin.png");
    EXPECT_GT(cabin.Share(0.2f, 0.1f, 0.8f, 0.35f, Sky), 0.4f) << "looking out through the windscreen";
    // An upper limit, unlike the others: a camera placed inside the body could see mostly paint.
    EXPECT_LT(cabin.Share(0.f, 0.f, 1.f, 1.f, BusPaint), 0.1f) << "not staring at the body from inside";

    const Pixels door = shoot(VehicleCamera::VIEW_DOOR, "track_door.png");
    EXPECT_GT(door.Share(0.f, 0.f, 1.f, 1.f, BusPaint), 0.15f)
        << "the bus's side fills much of the door view";
}

} // namespace
