#pragma once
// The loader of a loading screen: after a moment on screen it loads the
// next scene on top of its own and fills the bar as the load goes. The
// scene it brought in removes the loading screen once it is up (a city's
// `Map` for "Loading", the lobby for "Splash"). Loading the drive's base
// scene is only half the way: its city loader then brings in the city, and
// the bar fills on with that load, so it reaches the end only when the
// city is in.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine {
class AsyncOperation;
class TextLabel;
class UiImage;
} // namespace engine

class LoadingManager : public engine::Component {
public:
    static constexpr const char* SPLASH_SCENE = "Splash";
    static constexpr const char* HOME_SCENE = "Home";
    static constexpr const char* LOADING_SCENE = "Loading";
    static constexpr const char* ESSENTIAL_SCENE = "Essential";
    // Game seconds the loading screen shows before the load begins.
    static constexpr float START_DELAY = 1.2f;
    // The part of the bar the base scene fills when a city follows it; the
    // city, many times the building work, fills the rest.
    static constexpr float BASE_SCENE_SHARE = 0.2f;

    static inline engine::Ref<LoadingManager> Instance; // the live loader, the last one created

    std::string sceneName = ESSENTIAL_SCENE;
    engine::Ref<engine::UiImage> progressBar;     // its fill amount shows the progress
    engine::Ref<engine::TextLabel> progressValue; // the progress in per cent, "N2"
    // Real milliseconds of scene building a frame while the loading screen
    // is up: nothing on it but the bar moves, so the load may take most of
    // each frame (some 15 frames a second) instead of the few milliseconds
    // a frame of driving can spare. Never less than the frames' own budget.
    double stepBudgetMs = 50.0;

    // 0 until the load begins, 1 once the scene (and the city after it) is in.
    float Progress() const { return progress_; }
    // True while a live loader's object is shown: the scene it loads
    // should remove the loading screen.
    static bool IsLoading();

    void OnCreate() override;
    void OnStart() override;
    // The frames go back to their usual building budget.
    void OnDisable() override;

private:
    engine::Routine Load();
    // How far the load of `scene` and whatever load it started have come.
    float Measure(const engine::AsyncOperation& scene) const;
    void Show(float progress);
    void RestoreBudget();

    float progress_ = 0.f;
    double usualBudgetMs_ = -1.0; // while raised: the budget to go back to
};
