#pragma once
// How a drive test begins: a new player's store, then the game as the app
// starts it (every system, no sound output) with the drive's scenes
// loading. Tests set what they need in the store (fuel, start city) between
// the two.

#include "content/scenes/DriveScenes.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"

#include <filesystem>
#include <memory>

namespace scenario {

// Saves and settings under `dataDir`, opened afresh; nothing held on the
// dashboard from an earlier test.
inline void FreshPlayer(const std::filesystem::path& dataDir) {
    engine::Paths::SetDataDir(dataDir);
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    engine::DashboardInput::Clear();
}

// The engine with the game's systems and "Essential" loading; frames bring
// the bus and the city in.
inline std::unique_ptr<engine::Engine> StartDrive(const content::DriveOptions& options = {}) {
    auto engine = std::make_unique<engine::Engine>();
    content::GameSystemsConfig systems;
    systems.audio.output = engine::eAudioOutput::None;
    content::GameSystems::Add(*engine, systems);
    content::DriveScenes::Register(engine->Scenes(), options);
    engine->Scenes().Load(content::DriveScenes::ESSENTIAL);
    return engine;
}

// The same under the autopilot.
inline std::unique_ptr<engine::Engine> StartAutopilotDrive() {
    content::DriveOptions options;
    options.autopilot = true;
    return StartDrive(options);
}

} // namespace scenario
