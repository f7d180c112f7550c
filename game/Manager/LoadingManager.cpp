/*
 * Loads one scene additively in a routine that measures the load frame by frame and draws the
 * result on the bar and the label. Meanwhile the scene manager's building budget is raised; the
 * usual figure waits in usualBudgetMs_ and is put back when the load ends or the component is
 * disabled, whichever comes first.
 */
#include "game/Manager/LoadingManager.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"

#include <algorithm>

bool LoadingManager::IsLoading() {
    const LoadingManager* loader = Instance.Get();
    return loader && loader->Owner().ActiveInHierarchy();
}

void LoadingManager::OnCreate() {
    Instance = this;
}

void LoadingManager::OnStart() {
    Show(0.f);
    StartRoutine(Load());
}

engine::Routine LoadingManager::Load() {
    co_await engine::WaitForSeconds(START_DELAY);
    const std::shared_ptr<engine::AsyncOperation> load =
        engine::Engine::Current().Scenes().LoadAsync(sceneName, engine::eLoadSceneMode::Additive);
    // The lobby's start is a new session: the drive's start place of the
    // last one no longer holds.
    if (sceneName == HOME_SCENE && engine::SaveStore::Exists(EasySaveManager::START))
        engine::SaveStore::Delete(EasySaveManager::START);
    if (!load) co_return; // the scene manager has said why
    engine::SceneManager& scenes = engine::Engine::Current().Scenes();
    usualBudgetMs_ = scenes.StepBudgetMs();
    // The larger value wins: a usual budget of 4 ms rises to the default 50, while one of 60 stays
    // at 60.
    scenes.SetStepBudgetMs(std::max(usualBudgetMs_, stepBudgetMs));
    // Measuring before the first wait lets a load that is already complete skip the loop.
    for (float progress = Measure(*load); progress < 1.f; progress = Measure(*load)) {
        Show(progress);
        co_await engine::NextFrame();
    }
    Show(1.f);
    RestoreBudget();
}

void LoadingManager::OnDisable() {
    RestoreBudget();
}

void LoadingManager::RestoreBudget() {
    // A negative value means nothing is raised, so the second call, from OnDisable after a
    // finished load, changes nothing.
    if (usualBudgetMs_ < 0.0) return;
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        engine->Scenes().SetStepBudgetMs(usualBudgetMs_);
    usualBudgetMs_ = -1.0;
}

float LoadingManager::Measure(const engine::AsyncOperation& scene) const {
    // A base scene with a city loader that loads the start city shares the bar with that city.
    const MapManager* cities = MapManager::_Instance.Get();
    // With a city to follow, a base scene half loaded gives 0.2 * 0.5 = 0.1, and a city half
    // loaded gives 0.2 + 0.8 * 0.5 = 0.6. Other scenes use the whole bar themselves.
    const bool cityFollows = sceneName == ESSENTIAL_SCENE;
    if (!cityFollows) return scene.IsDone() ? 1.f : scene.Progress();
    if (!scene.IsDone()) return BASE_SCENE_SHARE * scene.Progress();
    // Returning 1 ends the loop in Load, so a city load counts only if asyncOP is set by the time
    // the base scene reports done.
    if (!cities || !cities->loadMap || !cities->asyncOP) return 1.f; // no city to wait for
    return BASE_SCENE_SHARE + (1.f - BASE_SCENE_SHARE) * cities->asyncOP->Progress();
}

void LoadingManager::Show(float progress) {
    progress_ = progress;
    if (engine::UiImage* bar = progressBar.Get()) bar->fillAmount = progress;
    if (engine::TextLabel* value = progressValue.Get())
        value->text = engine::NumberFormat::Format(static_cast<double>(progress) * 100.0, "N2");
}
