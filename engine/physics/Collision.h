#pragma once
// What OnCollisionEnter receives: the other side of a new contact, seen from
// the receiving collider. Valid only during the call.

#include "engine/core/Math.h"

#include <string>

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

struct Collision {
    Collider* collider = nullptr;   // the other collider
    SceneObject* object = nullptr;  // the other collider's object
    RigidBody* rigidBody = nullptr; // the other collider's body, null when static
    Vector3 point{0, 0, 0};         // a contact point, world space
    Vector3 normal{0, 1, 0};        // points from the other collider toward the receiver
    // Velocity of the receiver relative to the other, at the contact point,
    // as they were just before the step that brought them together (m/s).
    Vector3 relativeVelocity{0, 0, 0};

    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const { return Tag() == tag; }
};

} // namespace engine
