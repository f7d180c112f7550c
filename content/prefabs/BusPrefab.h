#pragma once
// The player's coach as a prefab, in either of its bodies (BusBody): the
// body on wheel colliders with its vehicle controller (the body's own
// tuning), the meshes (BusModel's, as the garage's bus wears them), the
// working door, lamps, signals, wiper, mirrors, seats, driver, the
// passengers' stair paths and the driver-window point, and the bus's own
// components with their scene values. The collider is tagged "Player" and
// the whole bus is on the "Player" layer; the body stays kinematic until
// the bus is placed.

#include "content/bus/BusBody.h"
#include "content/meshes/BusShape.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace content {

class BusPrefab {
public:
    static constexpr const char* NAME = "Bus";
    // Coins per shown kilometre at a trip's end.
    static constexpr int BONUS_DISTANCE = 20;
    // The door's swing about its hinge: out and forward, in this long.
    static constexpr float DOOR_OPEN_ANGLE = -78.f; // degrees
    static constexpr float DOOR_SWING_SECONDS = 1.1f;
    // A turn signal flashes once in this long, lit for its first half.
    static constexpr float SIGNAL_PERIOD = 0.7f; // seconds
    // Strobe patterns the bar can flash, by variation number, each with
    // its colour; the garage offers as many.
    static constexpr int STROBO_VARIATIONS = 4;
    static std::vector<engine::Color> StroboColors();

    // Builds the bus with the body chosen in the garage as a root of the
    // scene receiving new objects (or under `parent`), standing at `ground`
    // facing `yawDegrees`; the second form builds the body given.
    static engine::SceneObject* Build(const engine::Vector3& ground = engine::Vector3(0.f),
                                      float yawDegrees = 0.f, engine::SceneObject* parent = nullptr);
    static engine::SceneObject* Build(const BusBody& body,
                                      const engine::Vector3& ground = engine::Vector3(0.f),
                                      float yawDegrees = 0.f, engine::SceneObject* parent = nullptr);
    // The chosen body's measurements (both bodies share the chassis:
    // length, width, axles and wheels).
    static const BusShape& Shape();
    // Height of the bus's origin above the road once it has settled.
    static float RideHeight();
};

} // namespace content
