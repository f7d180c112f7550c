#pragma once
// The nearest (or each) surface a ray met.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct RayHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0}; // of the surface, facing the ray's origin side
    float distance = 0.f;    // metres from the origin along the ray
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr; // the body the collider belongs to, if any
    SceneObject* object = nullptr;  // the collider's object
};

} // namespace engine
