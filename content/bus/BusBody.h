#pragma once
// The two bodies the garage sells on the one chassis: the high-deck coach
// ("SHD") and the double-decker ("SDD"). Each is its measurements, which
// its meshes, seats and paths follow, and the vehicle it drives as: the
// double-decker is heavier, carries its weight higher and leans more in a
// bend. The drive's bus is built as the body the save store names.

#include "content/meshes/BusShape.h"
#include "engine/vehicle/VehicleDefinition.h"

namespace content {

struct BusBody {
    const char* code;
    BusShape shape;
    engine::VehicleDefinition vehicle;

    static const BusBody& HighDeck();
    static const BusBody& DoubleDecker();
    // The body chosen in the garage ("sdd" in the save store).
    static const BusBody& Chosen();
};

} // namespace content
