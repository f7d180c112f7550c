// Start-up cost of the synthesised sound bank, and the mixer's cost per
// frame with many sounds at once.

#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SoundBankMake(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(content::MakeSoundBank());
}
BENCHMARK(BM_SoundBankMake)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame (1/60 s) of the mix rendered with `range(0)` 3D loops playing.
void BM_AudioMixFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::AudioConfig config;
    config.output = engine::eAudioOutput::Null;
    auto& audio = engine.AddSystem<engine::AudioSystem>(config);
    content::RegisterSoundBank();
    for (int i = 0; i < state.range(0); ++i)
        engine::SoundToolkit::PlayAt(content::ENGINE_LOOP, engine::Vector3(float(i), 0, 10.f));
    for (auto _ : state)
        audio.Render(1.0 / 60.0);
    state.counters["voices"] = audio.ActiveVoiceCount();
    engine::SoundToolkit::StopAll();
}
BENCHMARK(BM_AudioMixFrame)->Arg(1)->Arg(16)->Arg(48);

} // namespace
