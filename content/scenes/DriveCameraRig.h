#pragma once
// The camera rig that follows the player's coach: close behind and a
// little above in the chase view, the driver's eyes in the cabin, the door
// view by the passenger door; the main camera (and the ears) on it. Off
// until the bus is placed, which switches it on.

namespace engine {
class SceneObject;
class VehicleCamera;
} // namespace engine

namespace content {

class DriveCameraRig {
public:
    // Builds the rig for `bus`, starting in `startView`, and gives it to
    // the bus.
    static engine::VehicleCamera* Build(engine::SceneObject& bus, int startView, float farClip = 720.f);
};

} // namespace content
