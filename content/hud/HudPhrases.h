#pragma once
// The drive HUD in both languages: every fixed text its builders wrote in
// English gets its Indonesian pair, looked up by the English. Texts the
// game writes as it runs (amounts, the gear, the passengers) are left to
// the code that writes them.

namespace engine {
class SceneObject;
}

namespace content {

class HudPhrases {
public:
    // Walks every label under the HUD, hidden ones included.
    static void Apply(engine::SceneObject& hud);
};

} // namespace content
