// lintas: the game's executable.

#include "app/CommandLine.h"
#include "app/CrashReport.h"
#include "app/DriveSession.h"
#include "app/DumpSave.h"
#include "app/EventPump.h"
#include "app/ExitCodes.h"
#include "app/FrameStats.h"
#include "app/WindowMode.h"
#include "content/cache/AssetCache.h"
#include "content/city/MapFaultScreen.h"
#include "content/demos/DemoScenes.h"
#include "content/scenes/GameSystems.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Application.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/storage/SaveStore.h"
#include "game/Manager/EasySaveManager.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr float FRAME_SECONDS = 1.f / 60.f;

engine::EngineConfig MakeConfig(const app::Options& options) {
    engine::EngineConfig config;
    if (options.seed) config.randomSeed = *options.seed;
    return config;
}

// The scene a rendered run starts in: the splash screen, the drive, or the
// demo asked for.
std::string StartScene(engine::Engine& engine, const app::Options& options) {
    if (options.demo.empty()) return app::PrepareDrive(engine, options);
    return content::DemoScenes::Register(options.demo);
}

// Every system the run needs, in the frame's order. Sound goes to the sound
// card, or into --audio-wave's file; --mute silences everything.
void AddSystems(engine::Engine& engine, const app::Options& options, engine::GraphicsDevice* device) {
    content::GameSystemsConfig config;
    config.device = device;
    config.openInputDevices = !options.headless;
    if (!options.audioWave.empty()) {
        config.audio.output = engine::eAudioOutput::WaveFile;
        config.audio.waveFile = options.audioWave;
    }
    config.mute = options.mute;
    content::GameSystems::Add(engine, config);
}

// This run's log file and crash report, both under the data directory, and
// word of the report an earlier crash left.
void StartLog() {
    static engine::LogFile logFile; // lives until exit: the last lines matter most
    const auto logDir = engine::Paths::LogDir();
    logFile.Open(logDir);
    const auto previous = app::CrashReport::ClaimPrevious(logDir);
    app::CrashReport::Install(logDir);
    engine::Log::Info(app::VersionText(), ": saves and settings in ", engine::Paths::DataDir().string());
    if (!previous.empty())
        engine::Log::Warning("the last run crashed; its report is in ", previous.string(),
                             " (please send it with the log files beside it)");
}

void PrintDemos() {
    std::puts("demo scenes:");
    for (const content::DemoScenes::Demo& demo : content::DemoScenes::All())
        std::printf("  %-8s %s\n", demo.name, demo.about);
}

int RunHeadless(const app::Options& options) {
    engine::Engine engine(MakeConfig(options));
    AddSystems(engine, options, nullptr);
    return app::RunHeadlessDrive(engine, options);
}

// Offscreen: fixed 1/60 s frames, so a run is the same every time. In a
// window: real elapsed time, paced to 60 frames a second (vsync usually
// does the waiting; the clock makes up for a missing one).
int RunRendered(const app::Options& options) {
    // Frame statistics want the player's window, or the same frames offscreen without a display.
    const bool offscreen = options.offscreen || (options.frameStats > 0 && !app::FrameStats::HasDisplay());
    std::unique_ptr<engine::GraphicsDevice> device;
    if (offscreen) {
        // A picture to keep gets smooth edges; a plain offscreen run stays fast.
        const int samples = options.screenshot.empty() ? 0 : 4;
        device = engine::GraphicsDevice::CreateOffscreen(options.width, options.height, samples);
        if (!device) {
            std::fprintf(stderr, "lintas: cannot render offscreen: %s\n",
                         engine::GraphicsDevice::LastError().c_str());
            return app::EXIT_NO_GRAPHICS;
        }
    } else {
        // One clear line instead of the graphics layer's own report.
        engine::Log::SetConsoleEnabled(false);
        device = engine::GraphicsDevice::CreateWindowed("Lintas", options.width, options.height);
        engine::Log::SetConsoleEnabled(true);
        if (!device) {
            std::fprintf(
                stderr,
                "lintas: cannot open a window: %s; run with --offscreen to render without a display\n",
                engine::GraphicsDevice::LastError().c_str());
            return app::EXIT_NO_DISPLAY;
        }
    }

    engine::Engine engine(MakeConfig(options));
    AddSystems(engine, options, device.get());
    auto& renderer = *engine.GetSystem<engine::Renderer>();
    engine::QualitySettings::SetLevel(options.quality >= 0 ? options.quality : EasySaveManager::Quality());
    const std::string scene = StartScene(engine, options);
    if (scene.empty()) {
        std::fprintf(stderr, "lintas: no demo \"%s\" (try --demo list)\n", options.demo.c_str());
        return app::EXIT_BAD_COMMAND_LINE;
    }
    // When each scene is in, from the start of the run: how long the way
    // into a drive takes (the splash, the lobby, the loading screen, the city).
    static const int sceneOwner = 0;
    const auto runStart = std::chrono::steady_clock::now();
    engine.Scenes().OnSceneLoaded.Subscribe(&sceneOwner, [runStart](engine::Scene& loaded) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - runStart).count();
        engine::Log::Info("scene \"", loaded.Name(), "\" in at ", seconds, " s");
    });
    if (!engine.Scenes().Load(scene)) return app::EXIT_FAILED;

    // Switching away may be the last the game sees of the player (a phone
    // kills background apps): get the coins and unlocks onto the disk now.
    static const int focusOwner = 0;
    engine::Application::OnFocusChanged.Subscribe(&focusOwner, [](bool focused) {
        if (!focused) engine::SaveStore::WaitUntilDurable();
    });
    app::EventPump pump;
    std::optional<app::WindowMode> windowMode;
    if (!offscreen) {
        windowMode.emplace(*device);
        windowMode->Start(options.fullscreen);
        pump.AddListener([&windowMode](const SDL_Event& event) {
            if (app::WindowMode::IsSwitchKey(event)) windowMode->Toggle();
        });
    }
    // Scenes that brought an input system hear the window's events.
    pump.AddListener([&engine](const SDL_Event& event) {
        if (auto* input = engine.GetSystem<engine::InputSystem>()) input->HandleSdlEvent(event);
    });
    const int frames = options.frames;
    std::optional<app::FrameStats> frameStats;
    if (options.frameStats > 0) frameStats.emplace(options.frameStats);
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    auto nextFrame = start;
    int ran = 0;
    bool refused = false;
    bool qualityAnnounced = options.quality < 0 || !options.demo.empty();
    bool trafficPlaced = options.traffic < 0 || !options.demo.empty();
    while ((frames < 0 || ran < frames) && !engine.QuitRequested()) {
        if (!refused && options.demo.empty()) {
            if (auto refusal = app::DriveRefusal()) {
                // The reason stays on screen until the window closes; a
                // run with no end of its own ends here, once it has shown it.
                content::MapFaultScreen::Build(*refusal);
                refused = true;
                if (offscreen && frames < 0) engine.RequestQuit();
            }
        }
        if (frameStats) frameStats->BeginFrame();
        float dt = FRAME_SECONDS;
        if (!offscreen) {
            pump.Pump(engine, device.get());
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(dt);
        device->Present();
        ++ran;
        if (!qualityAnnounced) qualityAnnounced = app::AnnounceRunQuality(options.quality);
        if (qualityAnnounced && !trafficPlaced) trafficPlaced = app::PlaceRunTraffic(options.traffic);
        if (options.screenshotEvery > 0 && ran % options.screenshotEvery == 0)
            engine::ScreenCapture::CaptureToPng(app::NumberedScreenshot(options.screenshot, ran));
        if (frameStats && frameStats->EndFrame(renderer)) break;
        if (!offscreen) {
            nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(FRAME_SECONDS));
            const auto now = std::chrono::steady_clock::now();
            if (nextFrame > now)
                std::this_thread::sleep_until(nextFrame);
            else if (now - nextFrame > std::chrono::milliseconds(100))
                nextFrame = now; // a hitch: start pacing afresh
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!options.screenshot.empty()) {
        if (!engine::ScreenCapture::CaptureToPng(options.screenshot)) return app::EXIT_FAILED;
        std::printf("lintas: wrote %s (%dx%d)\n", options.screenshot.c_str(), device->Width(),
                    device->Height());
    }
    const auto& stats = renderer.Stats();
    std::printf("lintas: %d frames, %.2f s of game time, %.3f s wall, %d draw calls, %d triangles in the "
                "last frame (%s)\n",
                ran, engine.TimeData().gameTime, wall, stats.drawCalls, stats.triangles,
                device->RendererName().c_str());
    if (auto summary = app::DriveSummary(); summary && !refused) std::printf("%s\n", summary->c_str());
    if (frameStats)
        frameStats->Print(stdout, std::string(offscreen ? "offscreen" : "in a window") + " at " +
                                      std::to_string(device->Width()) + "x" +
                                      std::to_string(device->Height()) + " (" + device->RendererName() + ")");
    engine::Application::OnFocusChanged.Unsubscribe(&focusOwner);
    engine.Scenes().OnSceneLoaded.Unsubscribe(&sceneOwner);
    return refused ? app::EXIT_DRIVE_REFUSED : 0;
}

} // namespace

// Through SDL_main (SDL.h renames it where a platform needs its own entry),
// so that the same entry starts the game on Android.
int main(int argc, char* argv[]) {
    engine::Platform::Start();
    app::Options options;
    if (auto error = app::ParseCommandLine(argc, argv, options)) {
        std::fprintf(stderr, "lintas: %s\n", error->c_str());
        return app::EXIT_BAD_COMMAND_LINE;
    }
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(app::VersionText().c_str());
        return 0;
    }
    if (options.demo == "list") {
        PrintDemos();
        return 0;
    }
    if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
    if (options.dumpSave) return app::DumpSave(); // before EnsureDataDir: a dump creates nothing
    if (!engine::Paths::EnsureDataDir()) return app::EXIT_FAILED;
    StartLog();
    if (!options.city.empty()) EasySaveManager::SetStartCity(options.city);
    // What start-up synthesises and paints is kept for the next start.
    content::AssetCache::SetDirectory(engine::Paths::DataDir() / "cache");

    if (options.headless) return RunHeadless(options);
    return RunRendered(options);
}
