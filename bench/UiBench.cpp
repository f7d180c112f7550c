// What the HUD costs the CPU each frame: the demo HUD (about the size of the
// driving HUD with its options panel open) laid out and turned into
// triangles, as UiSystem does before drawing; and a frame of finger routing.

#include "content/demos/UiDemoScene.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

namespace {

struct HudEngine {
    engine::Engine engine;
    engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
    engine::UiSystem& ui = engine.AddSystem<engine::UiSystem>();
    HudEngine() {
        content::RegisterUiDemoScene();
        engine.Scenes().Load(content::UI_DEMO_SCENE);
        engine.RunFrames(3, 1.f / 60.f);
    }
};

void BM_UiHudLayoutAndMesh(benchmark::State& state) {
    HudEngine hud;
    engine::UiMesh mesh;
    for (auto _ : state) {
        hud.ui.BuildMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(mesh.TriangleCount());
    state.counters["batches"] = static_cast<double>(mesh.batches.size());
}
BENCHMARK(BM_UiHudLayoutAndMesh)->Unit(benchmark::kMicrosecond);

void BM_UiHudFrameWithTwoFingers(benchmark::State& state) {
    HudEngine hud;
    // One finger holds the gas pedal, another drags across the view.
    hud.input.InjectTouch(0, engine::eTouchPhase::Began, {343, 186});
    hud.input.InjectTouch(1, engine::eTouchPhase::Began, {700, 650});
    hud.engine.Frame(1.f / 60.f);
    float x = 700;
    for (auto _ : state) {
        x = x > 1000 ? 700 : x + 3;
        hud.input.InjectTouch(1, engine::eTouchPhase::Moved, {x, 650});
        hud.engine.Frame(1.f / 60.f);
    }
}
BENCHMARK(BM_UiHudFrameWithTwoFingers)->Unit(benchmark::kMicrosecond);

} // namespace
