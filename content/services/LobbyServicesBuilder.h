#pragma once
// The services in the lobby: the purchase manager, the reminders and the
// game service (ServicesPrefab); the store page's packs bought through the
// store, with their prices; the settings page's achievements and
// leaderboards opened by the game service; a "CLOUD SAVE" button on the
// settings page that opens the cloud page; and the cross promotion.

namespace engine {
class SceneObject;
}

class LobbyBusManager;

namespace content {

class LobbyServicesBuilder {
public:
    // Before the lobby's pages: the managers the pages reach.
    static void BuildManagers();
    // After them, on the lobby's canvas.
    static void Build(engine::SceneObject& canvas, const LobbyBusManager& garage);
};

} // namespace content
