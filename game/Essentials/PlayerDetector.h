#pragma once
// A trigger volume that tells its listeners when the player's bus (the
// collider tagged "Player") comes in and goes out. Checkpoints, ticket
// detectors, children's groups, spawners and map-section zones build on it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

class PlayerDetector : public engine::Component {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    engine::SceneEvent<> OnPlayerEnter;
    engine::SceneEvent<> OnPlayerExit;
    bool showGizmos = true; // editor aid: a green sphere of radius 3

    PlayerDetector();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // For wiring a scene: registered as the operation "DebugLog".
    void DebugLog(const std::string& text);
};
