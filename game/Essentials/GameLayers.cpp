#include "game/Essentials/GameLayers.h"

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

void GameLayers::Define() {
    engine::Layers::Define(PLAYER, "Player");
    engine::Layers::Define(ROAD, "Road");
    engine::Layers::Define(ZONE, "Zone");
    engine::Layers::Define(TRAFFIC, "Traffic");
    engine::Layers::Define(PASSENGER, "Passenger");
    engine::Layers::Define(DRIVER, "Driver");
    engine::Layers::Define(SCENERY, "Scenery");
    engine::Layers::Define(TILANG, "Tilang");
    engine::Layers::Define(SPAWN, "Spawn");
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine || !engine->GetSystem<engine::PhysicsWorld>()) return;
    for (int layer = 0; layer < engine::Layers::COUNT; ++layer) {
        if (layer != PLAYER) engine::Physics::IgnoreLayerCollision(ZONE, layer, true);
        // Only the camera's rays look for it: the bus drives under the crowns.
        engine::Physics::IgnoreLayerCollision(SCENERY, layer, true);
        if (layer != engine::Layers::DEFAULT) engine::Physics::IgnoreLayerCollision(TILANG, layer, true);
    }
    engine::Physics::IgnoreLayerCollision(ZONE, PLAYER, false);
    for (int layer = 0; layer < engine::Layers::COUNT; ++layer)
        engine::Physics::IgnoreLayerCollision(SPAWN, layer, layer != SPAWN);
    // People walk through each other and are not pushed by the road's walls;
    // boarding, they walk into the bus's body without shoving it.
    engine::Physics::IgnoreLayerCollision(PASSENGER, PASSENGER, true);
    engine::Physics::IgnoreLayerCollision(PASSENGER, PLAYER, true);
}
