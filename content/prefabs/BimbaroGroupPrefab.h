#pragma once
// A group of children at the roadside calling for the Bimbaro horn: a few
// small figures on the sidewalk, arms up, with their chant and the
// detector volume that wakes them as the bus comes near.

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

class BimbaroGroup;

namespace content {

class BimbaroGroupPrefab {
public:
    static constexpr float REACH = 40.f; // metres at which the group hears the bus coming
    static constexpr int CHILDREN = 5;

    // `ground` on the sidewalk; `heading` the road's direction there.
    static BimbaroGroup* Build(const engine::Vector3& ground, float heading, engine::SceneObject* parent);
};

} // namespace content
