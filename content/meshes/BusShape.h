#pragma once
// Measurements of the intercity coach, shared by its meshes and its prefab
// so that the door, wheels, seats and lamps all line up. Metres, in the
// bus's ground frame: y = 0 is the road under it, z forward, x to the
// right. Indonesia keeps left, so the kerb and the passenger door are on
// the left (x < 0) and the driver sits on the right.

#include "engine/core/Math.h"

#include <vector>

namespace content {

struct BusShape {
    float length = 12.f;
    float width = 2.5f;
    float height = 3.6f;
    float bottom = 0.42f;    // underside of the skirt
    float sill = 1.88f;      // bottom of the window band
    float windowTop = 3.16f; // top of the window band
    float bevel = 0.12f;     // rounding of the roof's edges
    float windscreenTop = 3.3f;
    float windscreenBottom = 1.32f;
    float windscreenSlant = 0.22f; // how far the screen's top sits back
    float visor = 0.38f;           // the sloping cap above the screen

    float frontAxle = 3.3f;
    float rearAxle = -2.8f;
    float track = 2.05f;
    float wheelRadius = 0.52f;
    float tyreWidth = 0.3f;
    float archRadius = 0.64f;

    float doorRear = 4.22f; // the passenger door's opening along z
    float doorFront = 5.18f;
    float doorTop = 3.02f;
    float deck = 1.25f;       // passengers' floor
    float cabinFloor = 0.95f; // driver's and stairwell floor

    float Front() const { return length * 0.5f; }
    float Rear() const { return -length * 0.5f; }
    float HalfWidth() const { return width * 0.5f; }
    // Height of the outline's top and bottom at z (the arches not included).
    float TopAt(float z) const;
    float BottomAt(float z) const;
    // The skirt's lower edge at z, wheel arches cut out.
    float SkirtAt(float z) const;

    // Where the passenger seats stand: 2 + 2 rows, aisle in the middle.
    std::vector<engine::Vector3> SeatPositions() const;
    engine::Vector3 DriverSeat() const;
    engine::Vector3 DriverEye() const;
    // The boarding path from the kerb up the steps into the aisle, and the
    // alighting path the other way.
    std::vector<engine::Vector3> BoardingPath() const;
    std::vector<engine::Vector3> AlightingPath() const;
    // Outside, beside the driver's window (a police officer stands here).
    engine::Vector3 DriverWindow() const;
};

} // namespace content
