#pragma once
// The object layers of the drive and what meets what. The bus is "Player";
// the city's roads and walls "Road"; zones (checkpoints, stops) "Zone",
// which meet only the bus, so that nothing else saves a checkpoint;
// traffic "Traffic"; people "Passenger"; "Scenery" the shapes the driving
// camera keeps out of (whole buildings, tree crowns, shelters), which
// meet nothing at all.

class GameLayers {
public:
    static constexpr int PLAYER = 8;
    static constexpr int ROAD = 9;
    static constexpr int ZONE = 10;
    static constexpr int TRAFFIC = 11;
    static constexpr int PASSENGER = 12;
    // The driver's own body: the cabin view looks out of his eyes, not at his arms.
    static constexpr int DRIVER = 13;
    static constexpr int SCENERY = 14;
    // The bus's ticket detectors: they meet only what stands on the default
    // layer (the red-phase volumes), not the road they ride over.
    static constexpr int TILANG = 16;
    // The traffic spawner's volumes riding with the bus and the waypoints
    // they collect: they meet each other and nothing else (a checkpoint
    // must not take them for the bus).
    static constexpr int SPAWN = 15;

    // Names the layers and sets the physics' collision matrix; safe to
    // call again (each engine's physics world needs it once).
    static void Define();
};
