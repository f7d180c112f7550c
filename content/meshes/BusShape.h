#pragma once
// Measurements of a body of the intercity coach, shared by its meshes and
// its prefab so that the door, wheels, seats and lamps all line up. Metres,
// in the bus's ground frame: y = 0 is the road under it, z forward, x to
// the right. Indonesia keeps left, so the kerb and the passenger door are
// on the left (x < 0) and the driver sits on the right.
//
// The defaults are the high-deck coach; DoubleDecker() is the same chassis
// (length, width, axles, wheels) under a taller body with a second deck:
// its own window bands, a belt across the front between the lower and the
// upper windscreen, and its own places for the mirrors and lamps.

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

    // The second deck (decks 2 only): its floor and its window band.
    int decks = 1;
    float upperDeck = 0.f;
    float upperSill = 0.f;
    float upperWindowTop = 0.f;
    // The painted belt across the front between the two windscreens.
    float beltBottom = 0.f;
    float beltTop = 0.f;
    float rearWindowBottom = 2.25f;
    // The outside mirrors: where their arms leave the body, and the height
    // of the hand that holds the glass.
    float mirrorRoot = 3.45f;
    float mirrorHand = 2.71f;

    static BusShape DoubleDecker();
    bool DoubleDeck() const { return decks > 1; }

    float Front() const { return length * 0.5f; }
    float Rear() const { return -length * 0.5f; }
    float HalfWidth() const { return width * 0.5f; }
    // Height of the outline's top and bottom at z (the arches not included).
    float TopAt(float z) const;
    float BottomAt(float z) const;
    // The skirt's lower edge at z, wheel arches cut out.
    float SkirtAt(float z) const;

    // The side from the road up in layers of paint and glass, each with the
    // heights of the livery picture it takes (metres of the high-deck side
    // the pictures are painted for, PICTURE_HEIGHT tall): a double-decker's
    // two window bands both take the picture's glass, its lower paint the
    // stripes and the name, the paint above each band the roof stripe.
    static constexpr float PICTURE_HEIGHT = 3.6f;
    struct SideLayer {
        float bottom, top;
        float pictureBottom, pictureTop;
        bool glass;
        float PictureAt(float y) const;
    };
    std::vector<SideLayer> SideLayers() const;
    // The layer holding height y (the lowest of two that meet there).
    const SideLayer& LayerAt(const std::vector<SideLayer>& layers, float y) const;
    // Height of the head lamps' middle (the beams start there).
    float LampHeight() const { return windscreenBottom - 0.36f; }
    // The top of the passengers' space on the lower deck.
    float LowerCeiling() const { return DoubleDeck() ? upperDeck - 0.08f : height - 0.22f; }

    // Where the passenger seats stand: 2 + 2 rows, aisle in the middle; a
    // double-decker has them on both decks.
    std::vector<engine::Vector3> SeatPositions() const;
    // The double-decker's stairs: the steps' fronts from the lower deck up,
    // along the left wall behind the door (empty for one deck).
    struct Stair {
        float x0, x1; // across
        float front;  // z of the first step's front
        float run;    // depth of each step
        float rise;   // height of each step
        int steps;
    };
    Stair Stairs() const;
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
