#pragma once
// What the player sees when the chosen city cannot be driven: the drive
// does not start, and a panel over the empty screen says why in the map
// reader's own line, so whoever made the map knows what to mend.

#include <string>

namespace engine {
class SceneObject;
}

namespace content {

class MapFaultScreen {
public:
    static constexpr const char* TITLE = "This drive cannot start";

    // A canvas of its own, above the HUD, in the scene being built or the active one.
    static engine::SceneObject* Build(const std::string& fault);
};

} // namespace content
