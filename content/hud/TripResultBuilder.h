#pragma once
// The trip result window on the HUD's canvas: distance, passengers and
// Bimbaro horn hits with their coin bonuses, the subtotal, the fine line
// and the total, a button that doubles the total for a rewarded advert and
// the continue button. It fills the HUD manager's result fields; hidden
// until a trip ends.

class UIManager;

namespace engine {
class SceneObject;
} // namespace engine

namespace content {

class TripResultBuilder {
public:
    static void Build(engine::SceneObject& root, UIManager& hud);
};

} // namespace content
