#pragma once
// A zone round a connecting road section: the bus coming in streams the
// section in, the bus leaving it unloads the section 5 s later, unless the
// bus comes back first (a driver turning round at the edge should not see
// the road vanish and come back).

#include "engine/core/Object.h"
#include "game/Essentials/PlayerDetector.h"

#include <string>

namespace engine {
class BoxCollider;
} // namespace engine

class TownDetector : public PlayerDetector {
public:
    static constexpr float UNLOAD_DELAY = 5.f; // game seconds after the bus leaves

    std::string connectionScene = "SMG-JGJ";
    engine::Ref<engine::BoxCollider> col; // its volume, found at creation
    bool removing = false;                // an unload is due

    // Wired to the zone's player-enter event.
    void LoadMap();
    // Wired to the zone's player-exit event.
    void RemovingMap();
    // Runs from the timer RemovingMap starts.
    void RemoveMap();

    void OnCreate() override;
};
