#include "app/DriveSession.h"

#include "content/demos/DemoDrive.h"
#include "content/scenes/DriveScenes.h"
#include "content/scenes/FlowScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/MapManager.h"
#include "game/Manager/UIManager.h"

#include <chrono>
#include <cstdio>

namespace app {

namespace {

constexpr float FRAME_SECONDS = 1.f / 60.f;
// Headless without --frames: a minute of driving, or the autopilot's
// whole route (it quits when it arrives), whichever ends first. The
// route's length decides; this is only a guard.
constexpr int HEADLESS_FRAMES = 60 * 60;
constexpr int AUTOPILOT_FRAMES = 60 * 60 * 20;

} // namespace

std::string PrepareDrive(engine::Engine& engine, const Options& options) {
    // The systems are the caller's (content::GameSystems); this only registers the drive's scenes.
    content::DriveOptions drive;
    drive.autopilot = options.autopilot;
    drive.quitWhenArrived = options.autopilot;
    drive.world.startBlend = options.sky == "night" ? 1.f : options.sky == "dusk" ? 0.5f : 0.f;
    drive.world.rain = options.rain;
    drive.world.showFps = options.showFps;
    const char* views[] = {"chase", "cabin", "side", "door"};
    for (int i = 0; i < 4; ++i)
        if (options.view == views[i]) drive.startView = i;
    content::DriveScenes::Register(engine.Scenes(), drive);
    // The game's own way in: the splash screen, the lobby, the loading screen.
    content::FlowScenes::Register(engine.Scenes());
    return StartsInDrive(options) ? content::DriveScenes::ESSENTIAL : content::FlowScenes::SPLASH;
}

bool AnnounceRunQuality(int quality) {
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    auto* body = bus ? bus->Owner().GetComponent<engine::RigidBody>() : nullptr;
    if (!body || body->IsKinematic()) return false;
    UIManager::OnQualitySet.Raise(quality);
    return true;
}

std::optional<std::string> DriveSummary() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return std::nullopt;
    auto* demo = engine->Scenes().FindObjectOfType<content::DemoDrive>(true);
    if (!demo) return std::nullopt;
    return demo->Summary();
}

std::optional<std::string> DriveRefusal() {
    std::string refusal = MapManager::DriveRefusal();
    if (refusal.empty()) return std::nullopt;
    return refusal;
}

int RunHeadlessDrive(engine::Engine& engine, const Options& options) {
    const std::string scene = PrepareDrive(engine, options);
    if (!engine.Scenes().Load(scene)) return 1;
    const int frames =
        options.frames >= 0 ? options.frames : (options.autopilot ? AUTOPILOT_FRAMES : HEADLESS_FRAMES);
    const auto start = std::chrono::steady_clock::now();
    int ran = 0;
    for (; ran < frames && !engine.QuitRequested(); ++ran) {
        engine.Frame(FRAME_SECONDS);
        // The city loader has logged why; nothing more will happen.
        if (DriveRefusal()) return EXIT_DRIVE_REFUSED;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (auto summary = DriveSummary()) {
        std::printf("%s\n", summary->c_str());
        auto* demo = engine.Scenes().FindObjectOfType<content::DemoDrive>(true);
        return demo && demo->Arrived() ? 0 : 1;
    }
    std::printf("lintas: %d frames, %.2f s of game time, %.3f s wall, %zu scene(s) loaded\n", ran,
                engine.TimeData().gameTime, wall, engine.Scenes().LoadedScenes().size());
    return 0;
}

} // namespace app
