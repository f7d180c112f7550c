#pragma once
// The bus's conductor (kernek), riding in the stairwell beside the door,
// with his own little path out to the kerb and back: he steps down when
// the door opens and climbs in when it closes.

#include "content/meshes/BusShape.h"

namespace engine {
class SceneObject;
}

class KernekBehaviour;

namespace content {

class KernekPrefab {
public:
    static constexpr float SPEED = 1.5f; // m/s on his steps

    // Where he walks, in the bus's ground frame: out at the kerb in front
    // of the door, the bottom step, and his place in the stairwell.
    static engine::Vector3 Kerb(const BusShape& s);
    static engine::Vector3 Step(const BusShape& s);
    static engine::Vector3 Inside(const BusShape& s);

    // Builds him and his path under the bus's model (its ground frame).
    static KernekBehaviour* Build(engine::SceneObject& model, const BusShape& s);
};

} // namespace content
