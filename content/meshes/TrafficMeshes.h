#pragma once
// The traffic's bodies, low-poly but each recognisable from the chase
// camera: a saloon, a hatchback, a pickup with its bed, the angkot minibus
// with its roof sign, a city bus in its own livery, and a motorcycle with
// its rider. Submesh 0 is the paint (white vertices: the paint is the
// material's colour, which the car's paint picker swaps); submesh 1 the
// rest (glass, lamps, bumpers, trim) in vertex colours under a white
// material. Sizes in metres, the vehicle's origin at the body's base line
// as VehicleDefinition::Build puts it.

#include "content/meshes/MeshData.h"
#include "engine/core/Math.h"

namespace content {

enum class eTrafficKind { Sedan, Hatchback, Pickup, Angkot, CityBus, Motorcycle };

class TrafficMeshes {
public:
    // `size` is the collision box (width, height, length) standing on `bottom`.
    static MeshData Body(eTrafficKind kind, const engine::Vector3& size, float bottom);
    // A tyre with its hub, its axle along x.
    static MeshData Wheel(float radius, float width);
};

} // namespace content
