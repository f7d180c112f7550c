#include "game/Essentials/Map.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

void Map::OnEnable() {
    // The loading screen is the scene of that name; with none loaded (a
    // drive started straight into the city) there is nothing to remove.
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine || !engine->Scenes().IsLoaded(LOADING_SCENE)) return;
    engine->Scenes().UnloadAsync(LOADING_SCENE);
}
