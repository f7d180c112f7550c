#pragma once
// One frame of a walker's way to a node: passengers and the conductor move
// straight at it by at most `metres`, landing on it when closer, and turn
// to face it at their own height.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class WalkStep {
public:
    // Returns the point the walker now faces.
    static engine::Vector3 Toward(engine::Transform& walker, const engine::Vector3& goal, float metres) {
        walker.SetPosition(engine::Math::MoveTowards(walker.Position(), goal, metres));
        const engine::Vector3 here = walker.Position();
        const engine::Vector3 facing(goal.x, here.y, goal.z);
        if (glm::length(facing - here) > 1e-4f) walker.LookAt(facing);
        return facing;
    }
};
