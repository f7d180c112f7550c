// Frame overhead of the engine core with many live components.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

// Gives an engine with no added systems a scene of as many one-component objects as the
// benchmark's argument, then times whole frames in which each component turns its transform, so
// the cost per component shows as the argument grows.
class Spinner : public engine::Component {
public:
    void OnUpdate() override { GetTransform().Rotate({0.f, 1.f, 0.f}); }
};

void BM_CoreFrame(benchmark::State& state) {
    engine::Engine engine;
    engine.Scenes().Register("Bench", [&](engine::SceneBuild& build) {
        build.Step([&](engine::Scene& scene) {
            for (int i = 0; i < state.range(0); ++i)
                scene.CreateObject("spinner")->AddComponent<Spinner>();
        });
    });
    engine.Scenes().Load("Bench");
    for (auto _ : state)
        engine.Frame(1.f / 60.f);
    state.counters["components"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_CoreFrame)->Arg(100)->Arg(1000)->Arg(10000);

} // namespace
