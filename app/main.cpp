// lintas: the game's executable.

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr float FRAME_SECONDS = 1.f / 60.f;
constexpr int HEADLESS_DEFAULT_FRAMES = 300;

int RunHeadless(const app::Options& options) {
    engine::EngineConfig config;
    if (options.seed) config.randomSeed = *options.seed;
    engine::Engine engine(config);
    engine.Scenes().Register("Empty", [](engine::SceneBuild&) {});
    engine.Scenes().Load("Empty");

    const int frames = options.frames >= 0 ? options.frames : HEADLESS_DEFAULT_FRAMES;
    const auto start = std::chrono::steady_clock::now();
    int ran = 0;
    for (; ran < frames && !engine.QuitRequested(); ++ran) engine.Frame(FRAME_SECONDS);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("lintas: %d frames, %.2f s of game time, %.3f s wall, %zu scene(s) loaded\n", ran,
                engine.TimeData().gameTime, wall, engine.Scenes().LoadedScenes().size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto error = app::ParseCommandLine(argc, argv, options)) {
        std::fprintf(stderr, "lintas: %s\n", error->c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
    if (!engine::Paths::EnsureDataDir()) return 1;

    if (!options.headless) {
        std::puts("lintas: this build has no window yet; running headless");
    }
    return RunHeadless(options);
}
