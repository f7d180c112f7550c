// Rendering cost of many repeated props: 2000 boxes at 1280x720 offscreen,
// with and without the sun's shadow pass. Reports draw calls and triangles
// per frame beside the time (on Mesa's software renderer the counts say more
// about a phone than the time does).

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RenderBoxes(benchmark::State& state) {
    const bool shadows = state.range(0) != 0;
    auto device = engine::GraphicsDevice::CreateOffscreen(1280, 720, static_cast<int>(state.range(1)));
    if (!device) {
        state.SkipWithError(engine::GraphicsDevice::LastError().c_str());
        return;
    }
    engine::Engine core;
    auto& renderer = core.AddSystem<engine::Renderer>(*device);
    core.Scenes().Register("Boxes", [&](engine::SceneBuild& build) {
        build.Step([&](engine::Scene&) {
            engine::RenderSettings::Reset();
            engine::RenderSettings::skybox = engine::RenderSettings::CreateDefaultSky();
            auto* sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
            sun->type = engine::eLightType::Directional;
            sun->shadows = shadows;
            sun->GetTransform().SetEulerAngles({45.f, -30.f, 0.f});
            auto* cam = engine::SceneObject::Create("Camera");
            cam->SetTag("MainCamera");
            cam->GetTransform().SetPosition({0.f, 30.f, -60.f});
            cam->GetTransform().SetEulerAngles({25.f, 0.f, 0.f});
            cam->AddComponent<engine::Camera>();
            auto mesh = engine::Primitives::Box();
            // A few materials, as a street of props would have.
            std::vector<std::shared_ptr<engine::Material>> paints;
            for (int i = 0; i < 4; ++i) {
                auto m = engine::Material::Create("Lit");
                m->SetColor({0.4f + 0.15f * i, 0.7f - 0.1f * i, 0.5f, 1.f});
                paints.push_back(m);
            }
            for (int i = 0; i < 2000; ++i) {
                auto* box = engine::SceneObject::Create("Box");
                box->GetTransform().SetPosition(
                    {static_cast<float>(i % 50) * 2.f - 49.f, 0.5f, static_cast<float>(i / 50) * 2.f});
                auto* r = box->AddComponent<engine::MeshRenderer>();
                r->SetMesh(mesh);
                r->SetMaterial(paints[static_cast<std::size_t>(i % 4)]);
            }
        });
    });
    core.Scenes().Load("Boxes");
    // Whole frames, the warm-up's too: frames left unfinished pile up in a
    // software renderer and the first timed finish would pay for them all.
    const auto frame = [&] {
        core.Frame(1.f / 60.f);
        device->Present();
        device->Finish();
    };
    for (int i = 0; i < 30; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = renderer.Stats().triangles;
    state.counters["visible"] = renderer.Stats().visibleRenderers;
    engine::RenderSettings::Reset();
}
BENCHMARK(BM_RenderBoxes)
    ->ArgNames({"shadows", "msaa"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
