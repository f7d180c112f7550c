#pragma once
// The garage's page of the lobby: a row of tabs along the bottom (the
// seven item lists and the bodies), over it the open list of item buttons
// with its buy button, and the body choice. Fills the garage's and the
// lobby's fields and wires the buttons to their operations.

class LobbyBusManager;
class LobbyManager;

namespace engine {
class SceneObject;
}

namespace content {

class GarageListsBuilder {
public:
    static void Build(engine::SceneObject& page, LobbyBusManager& garage, LobbyManager& lobby);
};

} // namespace content
