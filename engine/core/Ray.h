#pragma once
// A half line from an origin along a direction: what a camera casts
// through a screen point and what ray casts walk along.

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1}; // unit length

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(Math::SafeNormalize(direction_)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
