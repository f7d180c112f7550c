/*
 * Registers the splash and loading scenes by name, giving the scene manager for each a function
 * that adds its build steps.
 */
#include "content/scenes/FlowScenes.h"

#include "content/scenes/LoadingScene.h"
#include "content/scenes/TitleScreen.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/Manager/LoadingManager.h"

namespace content {

namespace {

// Over the drive's HUD and its windows.
constexpr int SCREEN_SORT_ORDER = 100;

// HOME is only named here and not registered by Register below, so the lobby must be registered
// under that same name.
void BuildSplash(engine::SceneBuild& build) {
    build.Step([](engine::Scene&) {
        engine::SceneObject* root = TitleScreen::Build("Splash", SCREEN_SORT_ORDER, 40.f);
        root->AddComponent<LoadingManager>()->sceneName = FlowScenes::HOME;
    });
}

} // namespace

void FlowScenes::Register(engine::SceneManager& scenes) {
    scenes.Register(SPLASH, BuildSplash);
    // The lambda supplies the sort order, which a registered build function has no parameter for.
    scenes.Register(LOADING,
                    [](engine::SceneBuild& build) { LoadingScene::AddSteps(build, SCREEN_SORT_ORDER); });
}

} // namespace content
