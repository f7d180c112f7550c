#pragma once
// Base of the shapes physics knows: box, sphere, capsule and triangle mesh.
//
// A collider belongs to the nearest RigidBody on its object or above it;
// the solid colliders of one body form one compound body. A collider with
// no RigidBody above it is static. Its object's layer decides what it
// meets (Physics::IgnoreLayerCollision), and a trigger collider meets
// nothing solidly but reports OnTriggerEnter / OnTriggerExit instead.
//
// Disabling the component, deactivating its object or destroying it takes
// it out of the world at once and ends its overlaps without exit calls.
// Shape settings take effect at the next step or query; the object's
// scale is read then too.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;
struct ColliderRecord;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape's centre in the object's local space.
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The body this collider moves with, null when static (or not in a world).
    RigidBody* AttachedRigidBody() const;
    // True while the collider takes part in a world.
    bool InWorld() const { return record_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape around its own centre, in metres, for an object of this
    // world scale. Null when there is nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) = 0;
    // Volume of that shape, to weigh the automatic centre of mass.
    virtual float Volume(const Vector3& scale) const = 0;
    // Triangle meshes can only be static.
    virtual bool IsStaticOnly() const { return false; }
    // Call when a shape setting changed.
    void ShapeChanged();
    // Takes the collider out of its world now; for destructors of shapes
    // whose data the world still points into.
    void LeaveWorld();

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
    Vector3 center_{0, 0, 0};
    bool trigger_ = false;
};

} // namespace engine
