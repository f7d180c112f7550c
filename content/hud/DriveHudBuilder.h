#pragma once
// Builds the first driving HUD on its own canvas: the pedals at the bottom
// left and the steering buttons at the bottom right (the game's normal
// layout), the gear lever, a dashboard with the speed, gear and engine
// dials and a fuel gauge, a status bar with the second fuel gauge and the
// seat counters, the camera, door and tow buttons (C and T press the
// camera and tow buttons) and the gear hint. Laid out for 1280x720 and
// expanded to any other screen, so that no two controls overlap from 4:3
// to 20:9. It fills the bus's and the HUD manager's scene fields for the
// gauges and labels.

namespace engine {
class SceneObject;
class VehicleCamera;
} // namespace engine

namespace content {

class DriveHudBuilder {
public:
    // The canvas object (inactive: the bus switches it on once placed).
    static engine::SceneObject* Build(engine::SceneObject& bus, engine::VehicleCamera* rig);
    // The wallet's balance and popup over whatever was added to the canvas
    // since (the fuel station's panel): a refused payment shows over it.
    static void BringWalletToFront(engine::SceneObject& hud);
};

} // namespace content
