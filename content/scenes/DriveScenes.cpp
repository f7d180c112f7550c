/*
 * Registers the lobby, the drive scene and one scene per map file by name, giving the scene
 * manager callbacks that add the build steps once it calls them.
 */
#include "content/scenes/DriveScenes.h"

#include "content/city/CityBuilder.h"
#include "content/lobby/LobbyScene.h"
#include "content/maps/MapFiles.h"
#include "content/scenes/EssentialScene.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/Essentials/GameLayers.h"

namespace content {

std::vector<std::string> DriveScenes::Register(engine::SceneManager& scenes, const DriveOptions& options) {
    GameLayers::Define();
    LobbyScene::Register(scenes);
    scenes.Register(ESSENTIAL,
                    [options](engine::SceneBuild& build) { EssentialScene::AddSteps(build, options); });
    std::vector<std::string> cities;
    for (const auto& file : MapFiles::All()) {
        const std::string name = file.stem().string();
        const std::string path = file.string();
        // Captures the path by value, since the callback outlives this pass of the loop.
        scenes.Register(name, [path](engine::SceneBuild& build) { CityBuilder::AddSteps(build, path); });
        cities.push_back(name);
    }
    // Without maps the lobby and drive scene stay registered, and the caller gets an empty list.
    if (cities.empty())
        engine::Log::Error("no city maps found (looked in \"", MapFiles::Directory().string(),
                           "\"; LINTAS_MAPS_DIR names another folder)");
    return cities;
}

} // namespace content
