#pragma once
// The fuel station's part of the driving HUD (SPBUManager): the warning
// that asks for the engine to be switched off at the pump, the panel with
// the slider from the tank's level to full, the litres and their price, the
// pay and close buttons, and the gauge that rises over the bus while the
// tank fills (RefillGaugeBuilder).

namespace engine {
class Button;
class SceneObject;
class VehicleController;
} // namespace engine

class SPBUManager;

namespace content {

class FuelPanelBuilder {
public:
    // On the HUD's canvas `hud`. `engineButton` is the HUD's engine button;
    // without one the panel brings a button of its own at the engine
    // button's place, switching `vehicle`'s engine.
    static SPBUManager* Build(engine::SceneObject& hud, engine::Button* engineButton,
                              engine::VehicleController* vehicle);
};

} // namespace content
