// One frame of the first drive, with Jakarta loaded and the autopilot at
// the wheel: logic and physics alone (BM_DriveFrame), the same halted at a
// stop while its passengers board (BM_DriveFrameBoarding), and the frame
// drawn offscreen at 1280x720 (BM_DriveRender) at each quality level, with
// its draw calls and triangles (the HUD's included), and drawn at night in
// rain with 20 cars round the bus (BM_DriveRenderNightRain). The *City
// variants start in each city the game ships, at medium with 20 cars.
//
// A rendered frame is timed whole: its logic, its drawing, the present and
// a glFinish, so the software renderer's threads have finished the frame
// before the next starts. The warm-up does the same for every frame:
// frames drawn without a finish pile up in the renderer and the first
// timed finish would pay for all of them.

#include "content/demos/DemoDrive.h"
#include "content/demos/TrafficFill.h"
#include "content/scenes/DriveScenes.h"
#include "content/scenes/GameSystems.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DashboardInput.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

constexpr float FRAME = 1.f / 60.f;

// A fresh drive in its own data folder, driven until the bus is on the
// road and rolling.
struct DriveRun {
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::Engine> engine;
    engine::Renderer* renderer = nullptr;

    explicit DriveRun(bool render, int samples = 0, int quality = engine::QualitySettings::HIGH,
                      content::WorldOptions world = {}, const char* city = nullptr) {
        const auto dir = std::filesystem::temp_directory_path() / "lintas-drive-bench";
        std::filesystem::remove_all(dir);
        engine::Paths::SetDataDir(dir);
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        if (city) EasySaveManager::SetStartCity(city);
        engine::Log::SetConsoleEnabled(false);
        if (render) device = engine::GraphicsDevice::CreateOffscreen(1280, 720, samples);
        engine = std::make_unique<engine::Engine>();
        content::GameSystemsConfig systems;
        systems.device = device.get();
        systems.audio.output = engine::eAudioOutput::None;
        content::GameSystems::Add(*engine, systems);
        renderer = engine->GetSystem<engine::Renderer>();
        engine::QualitySettings::SetLevel(quality);
        content::DriveOptions options;
        options.autopilot = true;
        options.world = world;
        content::DriveScenes::Register(engine->Scenes(), options);
        engine->Scenes().Load(content::DriveScenes::ESSENTIAL);
        for (int i = 0; i < 2000 && !Placed(); ++i)
            Step();
        // Under way: past the start and its first gears.
        for (int i = 0; i < 240; ++i)
            Step();
        engine::Log::SetConsoleEnabled(true);
    }
    ~DriveRun() {
        engine->Scenes().UnloadAll();
        engine.reset();
        device.reset();
        engine::RenderSettings::Reset();
        engine::QualitySettings::Reset();
        engine::DashboardInput::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    // One whole frame, as the player gets it.
    void Step() {
        engine->Frame(FRAME);
        if (!device) return;
        device->Present();
        device->Finish();
    }
    bool Placed() const {
        BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
        auto* body = bus ? bus->Owner().GetComponent<engine::RigidBody>() : nullptr;
        return body && !body->IsKinematic();
    }
};

void BM_DriveFrame(benchmark::State& state) {
    DriveRun run(false);
    if (!run.Placed()) {
        state.SkipWithError("the bus was never placed");
        return;
    }
    for (auto _ : state)
        run.engine->Frame(FRAME);
}
// A fixed count keeps every measured frame inside the route: the bus is driving.
BENCHMARK(BM_DriveFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The same frame with the traffic budget filled: `state.range(0)` cars on
// the lanes round the bus (placed at once rather than waiting for the
// spawner's pace), kept there for the run: they neither recycle when left
// behind nor when stuck, so that the count holds.
void BM_DriveFrameTraffic(benchmark::State& state) {
    DriveRun run(false);
    if (!run.Placed()) {
        state.SkipWithError("the bus was never placed");
        return;
    }
    if (AIManager* registry = AIManager::_Instance.Get()) registry->Recycle();
    content::TrafficFill::Options fill;
    fill.cars = static_cast<int>(state.range(0));
    fill.keep = true;
    content::TrafficFill::Fill(fill);
    for (int i = 0; i < 120; ++i)
        run.engine->Frame(FRAME);
    state.counters["ai_at_start"] = content::TrafficFill::Live();
    for (auto _ : state)
        run.engine->Frame(FRAME);
    state.counters["ai_at_end"] = content::TrafficFill::Live();
}
BENCHMARK(BM_DriveFrameTraffic)->Arg(0)->Arg(20)->Arg(50)->Iterations(2000)->Unit(benchmark::kMicrosecond);

int Walking() {
    int n = 0;
    for (const PassengerBehaviour* p :
         engine::Engine::Current().Scenes().FindObjectsOfType<PassengerBehaviour>())
        n += p->isWalk ? 1 : 0;
    return n;
}

// The same frame halted at the first stop of the route with the door open:
// the stop's passengers walk to the bus and climb in, the conductor stands
// at the kerb.
void BM_DriveFrameBoarding(benchmark::State& state) {
    DriveRun run(false);
    for (int i = 0; i < 60 * 120 && !BusElementAssistant::DoorOpen(); ++i)
        run.engine->Frame(FRAME);
    if (!BusElementAssistant::DoorOpen() || Walking() == 0) {
        state.SkipWithError("the autopilot never opened the door to walking passengers");
        return;
    }
    state.counters["walking_at_start"] = Walking();
    for (auto _ : state)
        run.engine->Frame(FRAME);
    state.counters["walking_at_end"] = Walking();
}
// Short enough that the passengers are still on their way at the end.
BENCHMARK(BM_DriveFrameBoarding)->Iterations(150)->Unit(benchmark::kMicrosecond);

// Frames timed whole until the state's iterations are done, with draw
// calls, triangles and HUD draws per frame as counters.
void TimeRenderedFrames(benchmark::State& state, DriveRun& run) {
    double drawCalls = 0, triangles = 0, hud = 0;
    for (auto _ : state) {
        run.Step();
        const engine::RenderStats& stats = run.renderer->Stats();
        drawCalls += stats.drawCalls;
        triangles += stats.triangles;
        hud += stats.overlayDrawCalls;
    }
    const auto perFrame = benchmark::Counter::kAvgIterations;
    state.counters["draw_calls"] = benchmark::Counter(drawCalls, perFrame);
    state.counters["triangles"] = benchmark::Counter(triangles, perFrame);
    state.counters["hud_draws"] = benchmark::Counter(hud, perFrame);
    state.counters["visible"] = run.renderer->Stats().visibleRenderers;
}

void BM_DriveRender(benchmark::State& state) {
    DriveRun run(true, static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    if (!run.device) {
        state.SkipWithError(engine::GraphicsDevice::LastError().c_str());
        return;
    }
    TimeRenderedFrames(state, run);
}
// The game's quality levels as the player gets them, and high with
// multisampling (what a --screenshot draws).
BENCHMARK(BM_DriveRender)
    ->ArgNames({"quality", "msaa"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The heaviest drive a player meets at a level: at night (the street lamps
// and the head lights light every pixel they reach) in rain, with the
// traffic budget of 20 filled round the bus.
void BM_DriveRenderNightRain(benchmark::State& state) {
    content::WorldOptions world;
    world.startBlend = 1.f;
    world.rain = true;
    DriveRun run(true, 0, static_cast<int>(state.range(0)), world);
    if (!run.device) {
        state.SkipWithError(engine::GraphicsDevice::LastError().c_str());
        return;
    }
    content::TrafficFill::Options fill;
    fill.cars = static_cast<int>(state.range(1));
    fill.keep = true;
    content::TrafficFill::Fill(fill);
    for (int i = 0; i < 60; ++i)
        run.Step();
    state.counters["ai"] = content::TrafficFill::Live();
    TimeRenderedFrames(state, run);
}
BENCHMARK(BM_DriveRenderNightRain)
    ->ArgNames({"quality", "traffic"})
    ->Args({0, 20})
    ->Args({1, 20})
    ->Args({2, 20})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The traffic budget of 20 filled round the bus, kept there.
void FillTraffic(DriveRun& run, int cars) {
    if (AIManager* registry = AIManager::_Instance.Get()) registry->Recycle();
    content::TrafficFill::Options fill;
    fill.cars = cars;
    fill.keep = true;
    content::TrafficFill::Fill(fill);
    for (int i = 0; i < 60; ++i)
        run.Step();
}

constexpr int CITY_TRAFFIC = 20;

void BM_DriveFrameCity(benchmark::State& state, const char* city) {
    DriveRun run(false, 0, engine::QualitySettings::MEDIUM, {}, city);
    if (!run.Placed()) {
        state.SkipWithError("the bus was never placed");
        return;
    }
    FillTraffic(run, CITY_TRAFFIC);
    state.counters["ai"] = content::TrafficFill::Live();
    for (auto _ : state)
        run.engine->Frame(FRAME);
}
BENCHMARK_CAPTURE(BM_DriveFrameCity, Jakarta, "Jakarta")->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DriveFrameCity, Bandung, "Bandung")->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DriveFrameCity, SMG_JGJ, "SMG-JGJ")->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_DriveRenderCity(benchmark::State& state, const char* city) {
    DriveRun run(true, 0, engine::QualitySettings::MEDIUM, {}, city);
    if (!run.device) {
        state.SkipWithError(engine::GraphicsDevice::LastError().c_str());
        return;
    }
    FillTraffic(run, CITY_TRAFFIC);
    state.counters["ai"] = content::TrafficFill::Live();
    TimeRenderedFrames(state, run);
}
BENCHMARK_CAPTURE(BM_DriveRenderCity, Jakarta, "Jakarta")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DriveRenderCity, Bandung, "Bandung")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DriveRenderCity, SMG_JGJ, "SMG-JGJ")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
