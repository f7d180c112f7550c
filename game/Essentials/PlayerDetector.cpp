/*
 * Turns trigger contacts with the collider tagged "Player" into enter and exit events. Other
 * colliders are ignored, so listeners need no tag test, and DebugLog can be wired to write a line.
 */
#include "game/Essentials/PlayerDetector.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

PlayerDetector::PlayerDetector() {
    RegisterOperation("DebugLog", &PlayerDetector::DebugLog);
}

void PlayerDetector::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().CompareTag(PLAYER_TAG)) OnPlayerEnter.Invoke();
}

void PlayerDetector::OnTriggerExit(engine::Collider& other) {
    if (other.Owner().CompareTag(PLAYER_TAG)) OnPlayerExit.Invoke();
}

void PlayerDetector::DebugLog(const std::string& text) {
    engine::Log::Info(text);
}
