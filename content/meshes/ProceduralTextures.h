#pragma once
// Pictures drawn in code for the city and the bus. Every texture that tiles
// is seamless (its noise wraps at the edge), and everything is the same on
// every run. The bus's livery and rim atlas are in BusTextures.

#include "engine/render/Image.h"

namespace content {

class ProceduralTextures {
public:
    static engine::Image Asphalt();
    // Painted kerb stones: one black and one white stone across u.
    static engine::Image KerbStripes();
    // Concrete paving blocks of a sidewalk, about 1.2 m a tile.
    static engine::Image Paving();
    static engine::Image Grass();
    // One window bay of one floor of a plastered building (white: tinted per building).
    static engine::Image Facade();
    // One bay of one floor of a glass tower's curtain wall.
    static engine::Image TowerGlass();

    // Value noise in [0, 1] on a lattice of `period` cells that wraps.
    static float TileNoise(float x, float y, int period, unsigned seed);
};

} // namespace content
