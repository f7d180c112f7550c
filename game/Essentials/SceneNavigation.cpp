#include "game/Essentials/SceneNavigation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

void SceneNavigation::LoadScene(const std::string& name) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) {
        engine::Log::Warning("no game to load \"", name, "\" into");
        return;
    }
    // Leaving a paused drive must not take the pause along: the next
    // scene's timers and routines run at the normal pace.
    engine::Time::SetTimeScale(1.f);
    engine->Scenes().LoadAsync(name, engine::eLoadSceneMode::Single);
}

void SceneNavigation::Quit() {
    if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->RequestQuit();
}
