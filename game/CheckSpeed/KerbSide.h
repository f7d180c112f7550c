#pragma once
// The side test of stops and terminals: a zone's reference direction
// points from its kerb towards the road, so the bus stands on the kerb side
// when that direction points to its right-hand side (the up component of
// busForward x reference in our left-handed, y-up axes is positive).

#include "engine/core/Math.h"

class KerbSide {
public:
    static bool RightOfBus(const engine::Vector3& busForward, const engine::Vector3& reference) {
        return busForward.z * reference.x - busForward.x * reference.z > 0.f;
    }
};
