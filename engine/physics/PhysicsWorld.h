#pragma once
// The physics system of the engine, on Bullet. Add it once with
// engine.AddSystem<PhysicsWorld>(), before scenes are built: components
// find it themselves when they are enabled.
//
// Each fixed step (after the components' OnFixedUpdate):
//   1. colliders and bodies added or changed since the last step are built;
//   2. transforms moved by hand are copied into the world (teleports),
//      kinematic moves are queued, drag is applied;
//   3. wheel colliders run their suspension and tyres;
//   4. Bullet steps exactly once by the fixed step, with no accumulator;
//   5. dynamic bodies' poses are written back to their transforms;
//   6. trigger overlaps are measured on the new poses and contacts read,
//      and the step's trigger and collision events are dispatched, each
//      pair once.
// Trigger events go to every enabled component on the collider's object
// and on the object of the RigidBody it belongs to, on both sides.
// A pair reports only when at least one side has a RigidBody and their
// layers collide.

#include "engine/core/EngineSystem.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TriggerQuery.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btTransform;

namespace engine {

class Collider;
class RigidBody;
class WheelCollider;
struct BodyRecord;
struct ColliderRecord;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, or null (logged once) when there is none.
    static PhysicsWorld* Find();

    void OnFixedStep(float dt) override;

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    // The layer collision matrix; symmetric. Ignored pairs stop touching at once.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool LayersCollide(int a, int b) const {
        if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) return false;
        return (layerMatrix_[a] >> b) & 1u;
    }

    // Directions need not be normalised; a zero direction or distance hits nothing.
    bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                 LayerMask mask = Layers::ALL, eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    // The nearest hit on anything but `ignore`'s colliders: a vehicle's
    // sensing rays, which start inside or at the edge of its own body.
    // Cheaper than RaycastAll and a walk past the vehicle's own hits.
    bool Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                 LayerMask mask, eTriggerQuery triggers, const RigidBody* ignore);
    // Every collider on the ray, nearest first.
    std::vector<RayHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   LayerMask mask = Layers::ALL,
                                   eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    // Colliders touching or inside the sphere.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask = Layers::ALL,
                                         eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    bool CheckSphere(const Vector3& center, float radius, LayerMask mask = Layers::ALL,
                     eTriggerQuery triggers = eTriggerQuery::UseGlobal);
    // Builds what is pending and copies transforms moved by hand into the
    // world, so that the next query sees them.
    void SyncTransforms();

    // Diagnostics.
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int OverlapCount() const { return static_cast<int>(overlaps_.size()); }
    int ContactCount() const { return static_cast<int>(contacts_.size()); }

private:
    friend class Collider;
    friend class RigidBody;
    friend class WheelCollider;

    struct Bullet;
    struct Pair {
        std::uint64_t key;
        ColliderRecord* a;
        ColliderRecord* b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    struct Event;

    // Registration, driven by the components' enable and disable.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void BodyChanged(RigidBody& body, bool rebuild);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    void DetachFromBody(ColliderRecord& record);
    void DropPairsOf(const ColliderRecord* record);

    void Flush();
    void BuildCollider(ColliderRecord& record);
    void PlaceStandalone(ColliderRecord& record);
    void RebuildBody(BodyRecord& record);
    void RemoveBodyFromWorld(BodyRecord& record);
    static btTransform BodyFrame(const BodyRecord& record, const Vector3& position,
                                 const Quaternion& rotation);
    void SyncIn(bool stepping);
    void UpdateStandalone();
    void KeepFinite(BodyRecord& record);
    void WriteBack();
    void FindOverlaps(std::vector<Pair>& out);
    void FindContacts();
    void Dispatch();

    bool SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool OverlapAllowed(const ColliderRecord& a, const ColliderRecord& b) const;
    bool ResolveTriggers(eTriggerQuery triggers) const;
    std::vector<Collider*> SphereQuery(const Vector3& center, float radius, LayerMask mask,
                                       eTriggerQuery triggers, bool firstOnly);
    void CleanIgnoredPairs();
    int LayerOf(const ColliderRecord& record) const;

    std::unique_ptr<Bullet> bt_;
    Vector3 gravity_{0.f, -9.81f, 0.f};
    bool queriesHitTriggers_ = true;
    std::uint32_t layerMatrix_[32];
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<WheelCollider*> looseWheels_; // not yet on a body
    std::vector<Pair> overlaps_;              // sorted by key
    std::vector<Pair> contacts_;              // sorted by key
    std::vector<Event> events_;
    std::uint32_t nextId_ = 1;
    bool dirty_ = false;
    bool inStep_ = false;
};

} // namespace engine
