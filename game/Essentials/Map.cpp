#include "game/Essentials/Map.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/Manager/LoadingManager.h"

void Map::OnEnable() {
    // Only while a loader is at work: a scene opened straight (a test, a
    // section streamed in on the road) leaves the other scenes alone.
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine || !LoadingManager::IsLoading()) return;
    engine->Scenes().UnloadAsync(loadingScene);
}
