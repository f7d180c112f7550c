#pragma once
// What the physics world keeps for one rigid body in it. Internal to
// engine/physics.

#include "engine/core/Math.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RigidBody;
class WheelCollider;
struct ColliderRecord;

struct BodyRecord {
    static constexpr int KIND = 2;

    RigidBody* rigidBody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty; // stands in while the body has no solid collider
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;   // index = child index in `compound`
    std::vector<ColliderRecord*> triggers; // follow the body on their own objects
    std::vector<WheelCollider*> wheels;
    Vector3 comOffset{0, 0, 0}; // centre of mass from the object origin, metres, object axes
    bool needsBuild = true;
    bool loadsDirty = true;
    bool inWorld = false;
    std::uint64_t version = 0;
    // Kinematic moves queued for the next step.
    bool moveTo = false, turnTo = false;
    Vector3 movePosition{0, 0, 0};
    Quaternion moveRotation{1, 0, 0, 0};
    // Velocities before the last step, for collision reports.
    Vector3 lastLinear{0, 0, 0}, lastAngular{0, 0, 0}, lastCenter{0, 0, 0};
    // Its pose, velocities or forces were found not to be numbers at the
    // last step (logged once per spell).
    bool nonFinite = false;
    // A vehicle held still on its brakes: seconds it has stood so, and
    // whether it sleeps (see WheelSolver).
    float restTime = 0.f;
    bool resting = false;
};

} // namespace engine
