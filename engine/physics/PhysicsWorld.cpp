/*
 * Keeps a Bullet world in step with the scene's colliders, bodies and wheels, and turns its
 * results into events and query answers. Registration makes records and sets dirty_; the Bullet
 * objects are built later in Flush, which runs at the start of a step, a sync or a query. A step
 * then copies transforms in, runs Bullet, copies poses out, compares overlaps and contacts with
 * those of the step before and tells components what is new. Solid colliders under a body become
 * children of its compound, while triggers and static colliders get objects of their own.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/AllRaysCallback.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ClosestRayCallback.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ObjectOwner.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelSolver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
using bullet::FromBt;
using bullet::ToBt;

namespace {

// A new contact or overlap needs the shapes to touch; an existing contact
// lasts while Bullet keeps its manifold points, so that resting bodies do
// not flicker in and out of contact.
constexpr float TOUCH_DISTANCE = 1e-3f;
// Twenty times TOUCH_DISTANCE. In FindContacts a pair 0.01 apart stays in contact if it was so in
// the last step, but does not begin a contact.
constexpr float KEEP_CONTACT_DISTANCE = 0.02f;
// Cap on the length of a ray: an infinite maxDistance becomes 1e5, which keeps the ray's end point
// finite.
constexpr float MAX_RAY_DISTANCE = 1e5f;

// The smaller id goes in the high half, so both orders of a pair give one key: ids 7 and 3, or 3
// and 7, give (3 << 32) | 7 = 12884901895.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

// Drops mirroring: a scale of (-2, 1, 1) is taken as (2, 1, 1) for shapes, centres and volumes
// alike, so these agree with each other.
Vector3 AbsScale(const Vector3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Whether a body's pose, velocities and the forces gathered for the next
// step are all numbers.
bool Finite(const btRigidBody& body) {
    // One sum is finite exactly when every term is (short of values near
    // the float range); this runs for every body every step.
    const btTransform& pose = body.getWorldTransform();
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 sum = pose.getOrigin() + basis[0] + basis[1] + basis[2] + body.getLinearVelocity() +
                          body.getAngularVelocity() + body.getTotalForce() + body.getTotalTorque();
    // An infinity stays in the sum, and two opposite ones add up to NaN, so neither can cancel out
    // unseen.
    return std::isfinite(sum.x() + sum.y() + sum.z());
}

// Which colliders of `other` touch `self`; `self` is a standalone object,
// `other` a standalone object or a body compound (its child indices).
struct TouchTest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* other = nullptr;
    std::vector<int>* children = nullptr;
    bool any = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points where the shapes are still slightly apart; those beyond
        // TOUCH_DISTANCE do not count as touching.
        if (cp.getDistance() > TOUCH_DISTANCE) return 0;
        any = true;
        if (children) {
            // The two objects can arrive in either order, so the child index is taken from
            // whichever side is `other`.
            const int index = w0->getCollisionObject() == other ? index0 : index1;
            (void)w1;
            // A child touched at several points is reported once per point, but listed once.
            if (std::find(children->begin(), children->end(), index) == children->end())
                children->push_back(index);
        }
        return 0;
    }
};

// Collects the objects whose broadphase bounds meet a box. Bounds are looser than shapes, so
// callers still have to test the candidates exactly. Returning true lets the search go on.
struct Gather : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>& out;
    explicit Gather(std::vector<btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

// One message to one side of a pair. The colliders are held by Ref and looked up again in
// Dispatch, because an earlier handler may have destroyed them. Point, normal and velocity are
// filled in for CollisionEnter alone.
struct PhysicsWorld::Event {
    enum eKind { TriggerEnter, TriggerExit, CollisionEnter } kind;
    Ref<Collider> self;
    Ref<Collider> other;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    Vector3 relativeVelocity{0, 0, 0};
};

// Member order matters: the dispatcher is built from config, and the world from the four members
// above it, so they must be constructed before it and destroyed after it.
struct PhysicsWorld::Bullet {
    struct Filter : btOverlapFilterCallback {
        PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return world->SolidPairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                           static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    // Scratch lists for FindOverlaps, kept here so that their capacity is reused from step to
    // step.
    std::vector<btCollisionObject*> candidates;
    std::vector<int> children;
};

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<Bullet>()) {
    // Bit b of row a says whether layers a and b collide; at the start all bits are set.
    for (auto& row : layerMatrix_)
        row = 0xFFFFFFFFu;
    bt_->filter.world = this;
    bt_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&bt_->filter);
    bt_->world.setGravity(ToBt(gravity_));
    // Static objects never need their bounds refreshed unless moved, and
    // moved ones are refreshed one by one.
    bt_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet's world holds plain pointers to the objects, so they are taken out of it before their
    // records go. The components may outlive this world, so their back pointers are cleared too.
    for (auto& b : bodies_) {
        RemoveBodyFromWorld(*b);
        b->rigidBody->record_ = nullptr;
        b->rigidBody->world_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object) bt_->world.removeCollisionObject(c->object.get());
        c->collider->record_ = nullptr;
        c->collider->world_ = nullptr;
    }
    for (auto& b : bodies_)
        for (WheelCollider* w : b->wheels)
            w->world_ = nullptr;
    for (WheelCollider* w : looseWheels_)
        w->world_ = nullptr;
    // Bodies go first: their compounds point at child shapes that the collider records own.
    bodies_.clear();
    colliders_.clear();
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* engine = Engine::TryCurrent();
    PhysicsWorld* world = engine ? engine->GetSystem<PhysicsWorld>() : nullptr;
    if (!world) {
        // The flag is static, so the error is logged once per run and not once per call.
        static bool logged = false;
        if (!logged) Log::Error("physics: the engine has no PhysicsWorld system; physics calls do nothing");
        logged = true;
    }
    return world;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    bt_->world.setGravity(ToBt(gravity));
    for (auto& b : bodies_) {
        // Bullet's own setGravity passes over sleeping bodies, so each body that uses gravity is
        // set here and woken. Otherwise one asleep would keep the old value, or hang in the air
        // when gravity turns sideways.
        if (!b->body || !b->rigidBody->UseGravity()) continue;
        b->body->setGravity(ToBt(gravity));
        b->body->activate(true);
        b->loadsDirty = true;
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) {
        Log::Error("physics: IgnoreLayerCollision with a layer out of range (", a, ", ", b, ")");
        return;
    }
    if (ignore) {
        // Both rows are changed, to keep the matrix symmetric. Ignoring layers 2 and 5 clears bit
        // 5 of row 2 and bit 2 of row 5.
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
        // The overlap filter is asked when a pair forms, so pairs that already exist have to be
        // thrown out by hand.
        CleanIgnoredPairs();
    } else {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    }
}

int PhysicsWorld::LayerOf(const ColliderRecord& record) const {
    return record.collider->Owner().Layer();
}

void PhysicsWorld::CleanIgnoredPairs() {
    struct Clean : btOverlapCallback {
        const PhysicsWorld* world;
        bool processOverlap(btBroadphasePair& pair) override {
            // Returning true makes Bullet delete the pair together with its contact points.
            return !world->SolidPairAllowed(
                static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } clean;
    clean.world = this;
    bt_->broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&clean, &bt_->dispatcher);
    // Overlaps of triggers are measured afresh each step; drop those the
    // matrix now forbids without exit calls, as if the colliders had gone.
    std::erase_if(overlaps_, [this](const Pair& p) { return !LayersCollide(LayerOf(*p.a), LayerOf(*p.b)); });
    std::erase_if(contacts_, [this](const Pair& p) { return !LayersCollide(LayerOf(*p.a), LayerOf(*p.b)); });
}

bool PhysicsWorld::SolidPairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const ObjectOwner oa = ObjectOwner::Of(a), ob = ObjectOwner::Of(b);
    // Triggers are measured by FindOverlaps, not by Bullet's contacts.
    if ((oa.standalone && oa.standalone->trigger) || (ob.standalone && ob.standalone->trigger)) return false;
    // Two standalone objects have nothing between them that could be pushed.
    if (!oa.body && !ob.body) return false;
    if (oa.body == ob.body) return false;
    // A response needs at least one dynamic body: kinematic against static, or kinematic against
    // kinematic, makes no pair and so no CollisionEnter either.
    const bool dynamicA = oa.body && !oa.body->rigidBody->IsKinematic();
    const bool dynamicB = ob.body && !ob.body->rigidBody->IsKinematic();
    if (!dynamicA && !dynamicB) return false;
    // A compound is one object to Bullet, so the layer of the body's own object speaks for all its
    // solids here. Trigger overlaps use the layer of each collider instead.
    const int la =
        oa.body ? oa.body->rigidBody->Owner().Layer() : (oa.standalone ? LayerOf(*oa.standalone) : -1);
    const int lb =
        ob.body ? ob.body->rigidBody->Owner().Layer() : (ob.standalone ? LayerOf(*ob.standalone) : -1);
    return LayersCollide(la, lb);
}

// --- registration ----------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.record_) return;
    auto record = std::make_unique<ColliderRecord>();
    record->id = nextId_++;
    record->collider = &collider;
    collider.record_ = record.get();
    collider.world_ = this;
    colliders_.push_back(std::move(record));
    // Nothing is built yet. Several changes made before the next Flush therefore cost one build.
    dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) return;
    // Pairs hold plain record pointers, so they must go before the record does. No exit event is
    // sent for them.
    DropPairsOf(record);
    if (record->object) bt_->world.removeCollisionObject(record->object.get());
    // This also takes the shape out of the body's compound, which would otherwise point at freed
    // memory once the record is erased below.
    if (record->body) DetachFromBody(*record);
    collider.record_ = nullptr;
    std::erase_if(colliders_,
                  [record](const std::unique_ptr<ColliderRecord>& c) { return c.get() == record; });
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider.record_) return;
    // The old shape stays in use until the next Flush replaces it.
    collider.record_->needsBuild = true;
    dirty_ = true;
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body.record_) return;
    auto record = std::make_unique<BodyRecord>();
    record->rigidBody = &body;
    body.record_ = record.get();
    body.world_ = this;
    bodies_.push_back(std::move(record));
    // Colliders and wheels below it may have belonged elsewhere until now.
    for (Collider* c : body.Owner().GetComponentsInChildren<Collider>(true))
        if (c->record_) c->record_->needsBuild = true;
    for (WheelCollider* w : body.Owner().GetComponentsInChildren<WheelCollider>(true))
        if (w->world_ == this) {
            // Taking a wheel out and adding it again puts it on the loose list, from which Flush
            // gives it to the nearest body above it. That may now be this one.
            RemoveWheel(*w);
            AddWheel(*w);
        }
    dirty_ = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    BodyRecord* record = body.record_;
    if (!record) return;
    RemoveBodyFromWorld(*record);
    // Solids and triggers are treated alike: each loses its tie to the body and is marked for
    // building, and the next Flush finds it another body further up or makes it standalone.
    std::vector<ColliderRecord*> members = record->solids;
    members.insert(members.end(), record->triggers.begin(), record->triggers.end());
    for (ColliderRecord* c : members) {
        DropPairsOf(c);
        if (c->object) {
            bt_->world.removeCollisionObject(c->object.get());
            c->object.reset();
        }
        // Cleared by hand and not through DetachFromBody, since the whole compound goes away with
        // the body's record.
        c->body = nullptr;
        c->childIndex = -1;
        c->needsBuild = true;
    }
    for (WheelCollider* w : record->wheels) {
        w->body_ = nullptr;
        w->grounded_ = false;
        looseWheels_.push_back(w);
    }
    // Cleared before the next Flush, whose searches up the hierarchy skip a RigidBody that has no
    // record.
    body.record_ = nullptr;
    std::erase_if(bodies_, [record](const std::unique_ptr<BodyRecord>& b) { return b.get() == record; });
    dirty_ = true;
}

void PhysicsWorld::BodyChanged(RigidBody& body, bool rebuild) {
    if (!body.record_) return;
    // A change without rebuild leaves the Bullet body as it is and marks its loads alone.
    body.record_->loadsDirty = true;
    if (rebuild) {
        body.record_->needsBuild = true;
        dirty_ = true;
    }
}

void PhysicsWorld::AddWheel(WheelCollider& wheel) {
    wheel.world_ = this;
    // The wheel waits here until Flush finds a body for it; with none above it, it stays on this
    // list and is tried again at later flushes.
    looseWheels_.push_back(&wheel);
    dirty_ = true;
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel) {
    // The body may be gone, or may have left the world, while the wheel still refers to it; there
    // is then no wheel list to leave.
    if (RigidBody* rb = wheel.body_.Get(); rb && rb->record_) {
        std::erase(rb->record_->wheels, &wheel);
        rb->record_->loadsDirty = true;
    }
    std::erase(looseWheels_, &wheel);
    wheel.body_ = nullptr;
    wheel.grounded_ = false;
}

void PhysicsWorld::DetachFromBody(ColliderRecord& record) {
    BodyRecord& body = *record.body;
    if (record.trigger) {
        std::erase(body.triggers, &record);
    } else {
        if (record.childIndex >= 0 && body.compound) {
            // Bullet moves the last child into the freed slot.
            const int last = body.compound->getNumChildShapes() - 1;
            // With solids A, B, C at 0, 1, 2, removing A puts C at 0, so C's childIndex changes
            // from 2 to 0. Without this, ObjectOwner::Collider would name the wrong collider for a
            // hit.
            body.compound->removeChildShapeByIndex(record.childIndex);
            for (ColliderRecord* s : body.solids)
                if (s->childIndex == last) s->childIndex = record.childIndex;
        }
        std::erase(body.solids, &record);
        // Mass distribution and centre of mass depend on the set of solids, so the body is
        // rebuilt. Losing a trigger needs no rebuild.
        body.needsBuild = true;
        dirty_ = true;
    }
    record.body = nullptr;
    record.childIndex = -1;
}

// Forgets the record's overlaps and contacts without events. If the collider is rebuilt and still
// overlaps, the next step finds the pair missing from the old list and reports an enter again.
void PhysicsWorld::DropPairsOf(const ColliderRecord* record) {
    auto involves = [record](const Pair& p) { return p.a == record || p.b == record; };
    std::erase_if(overlaps_, involves);
    std::erase_if(contacts_, involves);
}

// --- building --------------------------------------------------------------

void PhysicsWorld::Flush() {
    if (!dirty_) return;
    // Cleared before the work, because DetachFromBody can set it again while colliders are built;
    // that causes one more pass, which finds nothing left to do.
    dirty_ = false;
    // Colliders come before bodies: building one adds it to its body's solids and marks that body,
    // and RebuildBody needs the finished shapes and the wheel list.
    for (auto& c : colliders_)
        if (c->needsBuild) BuildCollider(*c);
    if (!looseWheels_.empty()) {
        // The list is moved aside since wheels without a body are pushed back onto looseWheels_
        // inside the loop.
        std::vector<WheelCollider*> loose = std::move(looseWheels_);
        looseWheels_.clear();
        for (WheelCollider* w : loose) {
            BodyRecord* found = nullptr;
            // The search starts at the wheel's own object and goes up, so the nearest registered
            // body wins.
            for (SceneObject* o = &w->Owner(); o && !found; o = o->Parent())
                if (RigidBody* rb = o->GetComponent<RigidBody>(); rb && rb->record_) found = rb->record_;
            if (!found) {
                looseWheels_.push_back(w);
                continue;
            }
            found->wheels.push_back(w);
            found->loadsDirty = true;
            w->body_ = found->rigidBody;
            // A body already built must not fall asleep while it has wheels. RebuildBody sets the
            // same state for one built later.
            if (found->body) found->body->setActivationState(DISABLE_DEACTIVATION);
        }
    }
    for (auto& b : bodies_)
        if (b->needsBuild) RebuildBody(*b);
}

void PhysicsWorld::BuildCollider(ColliderRecord& record) {
    Collider& collider = *record.collider;
    // Everything that points at the old shape is undone first, the standalone object or the place
    // in the compound, and the shape is freed after that.
    if (record.object) {
        bt_->world.removeCollisionObject(record.object.get());
        record.object.reset();
    }
    if (record.body) DetachFromBody(record);
    DropPairsOf(&record);
    record.shape.reset();
    record.needsBuild = false;
    record.excluded = false;

    BodyRecord* body = nullptr;
    // The nearest registered RigidBody, from the collider's own object upwards; null makes the
    // collider static.
    for (SceneObject* o = &collider.Owner(); o && !body; o = o->Parent())
        if (RigidBody* rb = o->GetComponent<RigidBody>(); rb && rb->record_) body = rb->record_;
    if (body && collider.IsStaticOnly()) {
        Log::Error("physics: the triangle mesh of '", collider.Owner().Name(),
                   "' is under a RigidBody; meshes can only be static, so it is left out");
        // The record stays, without shape or object, and OverlapAllowed refuses it. needsBuild is
        // already false, so the error comes once per change and not at every Flush.
        record.excluded = true;
        return;
    }
    const Vector3 scale = AbsScale(collider.GetTransform().LossyScale());
    record.shape = collider.CreateShape(scale);
    // A collider that yields no shape is left out quietly until it changes.
    if (!record.shape) {
        record.excluded = true;
        return;
    }
    record.volume = collider.Volume(scale);
    record.trigger = collider.IsTrigger();
    record.body = body;
    // A solid under a body gets no Bullet object of its own; RebuildBody puts its shape in the
    // compound, later in the same Flush.
    if (body && !record.trigger) {
        body->solids.push_back(&record);
        body->needsBuild = true;
        return;
    }
    if (body) body->triggers.push_back(&record);
    record.object = std::make_unique<btCollisionObject>();
    record.object->setCollisionShape(record.shape.get());
    record.object->setUserPointer(&record);
    record.object->setUserIndex(ColliderRecord::KIND);
    // A trigger on a body travels with it and so is kinematic; what remains here without a body is
    // static.
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    record.object->setCollisionFlags(flags);
    record.object->setFriction(0.6f);
    PlaceStandalone(record);
    bt_->world.addCollisionObject(record.object.get(), btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
    // Its bounds are refreshed by hand when it moves.
    record.object->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::PlaceStandalone(ColliderRecord& record) {
    const Collider& collider = *record.collider;
    const Transform& t = collider.GetTransform();
    const Quaternion rotation = t.Rotation();
    // The centre is scaled first, then rotated, then moved: centre (0, 1, 0) with scale (1, 2, 1)
    // at position (5, 0, 0), unrotated, lands at (5, 2, 0).
    const Vector3 position = t.Position() + rotation * (collider.Center() * AbsScale(t.LossyScale()));
    const btTransform pose = bullet::ToBt(position, rotation);
    record.object->setWorldTransform(pose);
    record.object->setInterpolationWorldTransform(pose);
    // There is no broadphase handle before the object has been added; adding it computes the first
    // bounds.
    if (record.object->getBroadphaseHandle()) bt_->world.updateSingleAabb(record.object.get());
    // UpdateStandalone compares this with the transform's version to see whether the object has
    // moved since.
    record.version = t.Version();
}

void PhysicsWorld::RemoveBodyFromWorld(BodyRecord& record) {
    if (record.inWorld && record.body) bt_->world.removeRigidBody(record.body.get());
    record.inWorld = false;
}

// Makes the Bullet body anew from the record's solids. Bullet wants a body's origin at its centre
// of mass, so the compound's children are shifted by comOffset and the body is placed at the
// shifted point; BodyFrame and WriteBack convert between that and the object's own pose.
void PhysicsWorld::RebuildBody(BodyRecord& record) {
    RigidBody& rb = *record.rigidBody;
    // Velocities set before the body existed wait in the pending fields. A body being rebuilt
    // keeps the motion it has instead.
    Vector3 linear = rb.pendingVelocity_, angular = rb.pendingAngularVelocity_;
    if (record.body) {
        linear = FromBt(record.body->getLinearVelocity());
        angular = FromBt(record.body->getAngularVelocity());
    }
    RemoveBodyFromWorld(record);
    // The body goes before the compound, to which it holds a plain pointer.
    record.body.reset();
    record.compound.reset();

    const Transform& t = rb.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Quaternion inverse = glm::inverse(rotation);

    struct Child {
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Child> children;
    Vector3 weighted{0, 0, 0};
    float volume = 0.f;
    for (ColliderRecord* s : record.solids) {
        const Transform& ct = s->collider->GetTransform();
        const Quaternion cr = ct.Rotation();
        const Vector3 centre = ct.Position() + cr * (s->collider->Center() * AbsScale(ct.LossyScale()));
        // Position and rotation are relative to the body's object, for any depth of hierarchy
        // between the two. No scale is passed on, since CreateShape has applied it already.
        children.push_back({inverse * (centre - position), glm::normalize(inverse * cr)});
        // A shape with no volume still gets a tiny weight, so the division below has a positive
        // sum whenever there are solids.
        const float v = std::max(s->volume, 1e-6f);
        weighted += children.back().position * v;
        volume += v;
    }
    if (rb.customCenterOfMass_)
        record.comOffset = rb.centerOfMass_ * AbsScale(t.LossyScale());
    else
        record.comOffset = volume > 0.f ? weighted / volume : Vector3(0, 0, 0);

    // A body without solids still needs a shape to exist in Bullet, and keeps moving without
    // touching anything.
    btCollisionShape* shape = &record.empty;
    if (!record.solids.empty()) {
        record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.solids.size()));
        for (std::size_t i = 0; i < record.solids.size(); ++i) {
            // The same index that addChildShape gives the child, as children are added in this
            // order to a new compound.
            record.solids[i]->childIndex = static_cast<int>(i);
            record.compound->addChildShape(
                bullet::ToBt(children[i].position - record.comOffset, children[i].rotation),
                record.solids[i]->shape.get());
        }
        shape = record.compound.get();
    }
    const bool kinematic = rb.IsKinematic();
    // Bullet treats mass 0 as immovable, which suits a kinematic body. A dynamic one is kept above
    // zero so that it does not turn static.
    const float mass = kinematic ? 0.f : std::max(rb.Mass(), 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (record.compound)
            record.compound->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = bullet::ToBt(position + rotation * record.comOffset, rotation);
    info.m_friction = 0.6f;
    info.m_restitution = 0.f;
    record.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *record.body;
    body.setUserPointer(&record);
    body.setUserIndex(BodyRecord::KIND);
    if (kinematic) body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A sleeping kinematic body would not have its velocity worked out from its moves, and one
    // with wheels must stay awake for the forces they apply.
    if (kinematic || !record.wheels.empty()) body.setActivationState(DISABLE_DEACTIVATION);
    // Keeps later calls of the world's setGravity from giving this body gravity again.
    if (!rb.UseGravity()) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb.FreezeRotation()) body.setAngularFactor(0.f);
    if (rb.ContinuousCollision() && record.compound) {
        btVector3 mn, mx;
        record.compound->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 extent = (mx - mn) * 0.5f;
        const float smallest = std::min({extent.x(), extent.y(), extent.z()});
        // Based on the thinnest half extent: at 0.5, sweeping starts when a step moves the body
        // more than 0.25, and uses a sphere of radius 0.4, which fits inside the shape's bounds.
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    }
    bt_->world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!rb.UseGravity())
        body.setGravity(btVector3(0, 0, 0));
    else
        body.setGravity(ToBt(gravity_));
    // A kinematic body gets its velocity from its moves in SyncIn, so none is carried over.
    if (!kinematic) {
        body.setLinearVelocity(ToBt(linear));
        body.setAngularVelocity(ToBt(angular));
    }
    // Used up or out of date by now; left in place they could come back at a later rebuild.
    rb.pendingVelocity_ = rb.pendingAngularVelocity_ = Vector3(0, 0, 0);
    record.resting = false;
    record.restTime = 0.f;
    record.inWorld = true;
    record.needsBuild = false;
    record.loadsDirty = true;
    record.version = t.Version();
}

// --- stepping --------------------------------------------------------------

btTransform PhysicsWorld::BodyFrame(const BodyRecord& record, const Vector3& position,
                                    const Quaternion& rotation) {
    // The way from an object's pose to the Bullet body's: position y = 1 with an offset of 0.5
    // upwards gives an origin at y = 1.5. WriteBack does the reverse.
    return bullet::ToBt(position + rotation * record.comOffset, rotation);
}

// Makes transform changes visible to queries between steps. Moves asked for through moveTo and
// turnTo stay pending, since they belong to a step.
void PhysicsWorld::SyncTransforms() {
    Flush();
    SyncIn(false);
}

void PhysicsWorld::SyncIn(bool stepping) {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        Transform& t = b.rigidBody->GetTransform();
        const bool kinematic = b.rigidBody->IsKinematic();
        // A differing version means that something other than this class moved the object. The
        // body is put there at once, both poses alike, so that the jump is not read as a velocity.
        if (const std::uint64_t version = t.Version(); version != b.version) {
            const btTransform pose = BodyFrame(b, t.Position(), t.Rotation());
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            if (kinematic) {
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
            }
            b.body->activate(true);
            bt_->world.updateSingleAabb(b.body.get());
            b.version = version;
        }
        // Comes after the jump above, so a move starts from the new place: put at x = 10 and moved
        // to 10.5 in a step of 0.02, a kinematic body gets 25 units per second.
        if (stepping && (b.moveTo || b.turnTo)) {
            const Vector3 position = b.moveTo ? b.movePosition : t.Position();
            const Quaternion rotation = b.turnTo ? glm::normalize(b.moveRotation) : t.Rotation();
            const btTransform pose = BodyFrame(b, position, rotation);
            b.body->setWorldTransform(pose);
            // A kinematic body keeps its old interpolation pose, so that
            // Bullet gives it the velocity of the move and it pushes what
            // it meets; a dynamic one is placed.
            if (!kinematic) b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
            t.SetPositionAndRotation(position, rotation);
            // Read after the write above, so that the next SyncIn does not take our own change for
            // one from outside.
            b.version = t.Version();
            b.moveTo = b.turnTo = false;
        }
    }
    // Comes last, because the moves above also carry along the triggers below those bodies.
    UpdateStandalone();
}

void PhysicsWorld::UpdateStandalone() {
    for (auto& c : colliders_)
        if (c->object && c->collider->GetTransform().Version() != c->version) PlaceStandalone(*c);
}

void PhysicsWorld::KeepFinite(BodyRecord& b) {
    btRigidBody& body = *b.body;
    if (Finite(body)) {
        // Ends the bad spell, so that a later one is logged again; during a spell the error
        // appears once.
        b.nonFinite = false;
        return;
    }
    // A NaN that reached Bullet's solver would spread to everything the
    // body touches, and through the transform to every reader of it. The
    // body goes back to the pose its object last had, at rest, and stays
    // there for as long as it is fed such values.
    if (!b.nonFinite)
        Log::Error("physics: body '", b.rigidBody->Owner().Name(),
                   "' was given a pose, velocity or force that is not a number; it is held at its last pose");
    b.nonFinite = true;
    const Transform& t = b.rigidBody->GetTransform();
    const btTransform pose = BodyFrame(b, t.Position(), t.Rotation());
    // Every value that Finite sums is replaced, and the interpolation state as well, since a NaN
    // left in any of them would come back in the step.
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    // The inertia tensor in world space depends on the rotation, which was just replaced.
    body.updateInertiaTensor();
    bt_->world.updateSingleAabb(&body);
}

void PhysicsWorld::WriteBack() {
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        // Kinematic bodies follow their object, not the other way round. Sleeping ones have not
        // moved, and skipping them leaves their transform's version alone.
        if (!b.inWorld || b.rigidBody->IsKinematic() || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        const Quaternion rotation = glm::normalize(FromBt(pose.getRotation()));
        // Undoes BodyFrame: the object's origin lies back from the centre of mass by the rotated
        // offset.
        const Vector3 position = FromBt(pose.getOrigin()) - rotation * b.comOffset;
        // Caught before the next step; the object keeps its last pose.
        if (!std::isfinite(position.x + position.y + position.z + rotation.x + rotation.y + rotation.z +
                           rotation.w))
            continue;
        Transform& t = b.rigidBody->GetTransform();
        t.SetPositionAndRotation(position, rotation);
        b.version = t.Version();
    }
}

void PhysicsWorld::OnFixedStep(float dt) {
    // Written this way round so that a NaN is turned away together with zero and negative steps.
    if (!(dt > 0.f)) return;
    Flush();
    SyncIn(true);
    for (auto& bp : bodies_) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        if (!b.rigidBody->IsKinematic()) {
            KeepFinite(b);
            // The share of velocity kept in this step: drag 0.5 with dt 0.02 keeps 0.99. Above
            // drag * dt = 1 it is held at 0, as a negative factor would reverse the motion.
            const float linear = std::max(0.f, 1.f - b.rigidBody->Drag() * dt);
            const float angular = std::max(0.f, 1.f - b.rigidBody->AngularDrag() * dt);
            if (linear < 1.f) body.setLinearVelocity(body.getLinearVelocity() * linear);
            if (angular < 1.f) body.setAngularVelocity(body.getAngularVelocity() * angular);
        }
        if (!b.wheels.empty()) WheelSolver::Step(b, *this, bt_->world, gravity_, dt);
        // Taken after drag and wheels but before Bullet resolves impacts. FindContacts needs these
        // speeds, because after the step a body that hit a wall has already been stopped.
        b.lastLinear = FromBt(body.getLinearVelocity());
        b.lastAngular = FromBt(body.getAngularVelocity());
        b.lastCenter = FromBt(body.getWorldTransform().getOrigin());
    }
    inStep_ = true;
    // Zero substeps tells Bullet to take one step of exactly dt, without collecting time or
    // interpolating.
    bt_->world.stepSimulation(dt, 0, dt);
    inStep_ = false;
    WriteBack();
    // Only triggers riding on bodies can have moved since SyncIn.
    for (auto& b : bodies_)
        for (ColliderRecord* t : b->triggers)
            if (t->object && t->collider->GetTransform().Version() != t->version) PlaceStandalone(*t);
    // Bodies have just moved, and FindOverlaps looks for candidates by their bounds.
    bt_->world.updateAabbs();

    std::vector<Pair> overlaps;
    FindOverlaps(overlaps);
    // Both lists are sorted by key: walk them together.
    std::size_t i = 0, j = 0;
    auto emit = [this](Event::eKind kind, const Pair& p) {
        // Both sides are told, each with itself as self.
        events_.push_back({kind, p.a->collider, p.b->collider});
        events_.push_back({kind, p.b->collider, p.a->collider});
    };
    while (i < overlaps_.size() || j < overlaps.size()) {
        // With old keys {3, 5} and new keys {5, 8}: 3 is smaller and exits, 5 is in both and says
        // nothing, 8 is left over and enters.
        if (j == overlaps.size() || (i < overlaps_.size() && overlaps_[i].key < overlaps[j].key)) {
            emit(Event::TriggerExit, overlaps_[i++]);
        } else if (i == overlaps_.size() || overlaps[j].key < overlaps_[i].key) {
            emit(Event::TriggerEnter, overlaps[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    overlaps_ = std::move(overlaps);
    FindContacts();
    // Handlers run last, when the lists and transforms are up to date, so they may change the
    // scene or query it.
    Dispatch();
}

// --- overlaps and contacts -------------------------------------------------

bool PhysicsWorld::OverlapAllowed(const ColliderRecord& a, const ColliderRecord& b) const {
    if (a.excluded || b.excluded) return false;
    // At least one side has to be on a body, and the two not on the same one: a vehicle does not
    // set off its own triggers, and two still colliders cannot meet.
    if (!a.body && !b.body) return false;
    if (a.body == b.body) return false;
    return LayersCollide(LayerOf(a), LayerOf(b));
}

void PhysicsWorld::FindOverlaps(std::vector<Pair>& out) {
    std::vector<btCollisionObject*>& candidates = bt_->candidates;
    // Bullet makes no contacts between two sleeping objects, and a trigger
    // always sleeps (its bounds are kept by hand): it is woken for its own
    // tests, or a body come to rest inside it (a bus held on its brakes at
    // a stop) would seem to have left.
    const auto touches = [this](ColliderRecord& trigger, btCollisionObject* object,
                                std::vector<Pair>& found) {
        const ObjectOwner o = ObjectOwner::Of(object);
        trigger.object->setActivationState(ACTIVE_TAG);
        if (o.standalone) {
            TouchTest test;
            test.other = object;
            bt_->world.contactPairTest(trigger.object.get(), object, test);
            if (test.any) found.push_back({PairKey(trigger.id, o.standalone->id), &trigger, o.standalone});
        } else {
            // A compound is tested as a whole, and the children it touched are then mapped back to
            // colliders, so each can pass or fail by its own layer.
            bt_->children.clear();
            TouchTest test;
            test.other = object;
            test.children = &bt_->children;
            bt_->world.contactPairTest(trigger.object.get(), object, test);
            for (int index : bt_->children) {
                ColliderRecord* child = ObjectOwner::Collider(object, index);
                if (child && OverlapAllowed(trigger, *child))
                    found.push_back({PairKey(trigger.id, child->id), &trigger, child});
            }
        }
        // Asleep again, it is left out of updateAabbs, which refreshes active objects only.
        trigger.object->forceActivationState(ISLAND_SLEEPING);
    };
    // A trigger that stands still can only meet something that moves (a
    // body's solids, or a trigger on a body), and a city holds hundreds of
    // them (every zone, every spawn node) against a few dozen bodies: the
    // bodies look for the still ones round them, and only the triggers on
    // bodies look round themselves.
    for (auto& cp : colliders_) {
        ColliderRecord& trigger = *cp;
        if (!trigger.trigger || !trigger.object || !trigger.body) continue;
        btVector3 mn, mx;
        trigger.object->getCollisionShape()->getAabb(trigger.object->getWorldTransform(), mn, mx);
        candidates.clear();
        Gather gather(candidates);
        bt_->broadphase.aabbTest(mn, mx, gather);
        for (btCollisionObject* object : candidates) {
            // The trigger's own bounds lie in the box it searches.
            if (object == trigger.object.get()) continue;
            const ObjectOwner o = ObjectOwner::Of(object);
            if (o.standalone) {
                ColliderRecord& other = *o.standalone;
                // Two triggers on bodies see each other; test the pair once.
                if (other.trigger && other.body && other.id < trigger.id) continue;
                if (!OverlapAllowed(trigger, other)) continue;
                touches(trigger, object, out);
            } else if (o.body && o.body->inWorld && o.body != trigger.body && !o.body->solids.empty()) {
                touches(trigger, object, out);
            }
        }
    }
    for (auto& bp : bodies_) {
        BodyRecord& body = *bp;
        if (!body.inWorld || body.solids.empty() || !body.body || !body.body->getBroadphaseHandle()) continue;
        // The bounds the triggers' own tests met it by.
        const btBroadphaseProxy& proxy = *body.body->getBroadphaseHandle();
        candidates.clear();
        Gather gather(candidates);
        bt_->broadphase.aabbTest(proxy.m_aabbMin, proxy.m_aabbMax, gather);
        for (btCollisionObject* object : candidates) {
            const ObjectOwner o = ObjectOwner::Of(object);
            // Triggers on bodies have had their turn in the loop above; testing them here would
            // repeat the work.
            if (!o.standalone || !o.standalone->trigger || o.standalone->body || !o.standalone->object)
                continue;
            touches(*o.standalone, body.body.get(), out);
        }
    }
    // The walk in OnFixedStep depends on this: ascending keys, with no key twice.
    std::sort(out.begin(), out.end());
    out.erase(
        std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        out.end());
}

void PhysicsWorld::FindContacts() {
    struct Found {
        Pair pair;
        bool touching;
        Vector3 point, normalOnB;
    };
    std::vector<Found> found;
    const int count = bt_->dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold* manifold = bt_->dispatcher.getManifoldByIndexInternal(m);
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            const float distance = point.getDistance();
            if (distance > KEEP_CONTACT_DISTANCE) continue;
            ColliderRecord* a = ObjectOwner::Collider(manifold->getBody0(), point.m_index0);
            ColliderRecord* b = ObjectOwner::Collider(manifold->getBody1(), point.m_index1);
            // No collider can be named when Bullet gives no child index for a body with several
            // solids; such points are skipped.
            if (!a || !b || a == b) continue;
            found.push_back({{PairKey(a->id, b->id), a, b},
                             distance <= TOUCH_DISTANCE,
                             FromBt(point.getPositionWorldOnB()),
                             FromBt(point.m_normalWorldOnB)});
        }
    }
    // Groups the points of a pair, which can lie in several manifolds. Being stable, it keeps
    // Bullet's order within a group.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& x, const Found& y) { return x.pair.key < y.pair.key; });
    std::vector<Pair> contacts;
    for (std::size_t i = 0; i < found.size();) {
        std::size_t end = i;
        bool touching = false;
        std::size_t first = i;
        // Goes to the end of the group and picks the first point that really touches as the one to
        // report, or the group's first point if none does.
        for (; end < found.size() && found[end].pair.key == found[i].pair.key; ++end)
            if (found[end].touching && !touching) {
                touching = true;
                first = end;
            }
        const Found& f = found[first];
        // contacts_ is in ascending key order because it was filled from the sorted list, which is
        // what a binary search needs.
        const bool known = std::binary_search(contacts_.begin(), contacts_.end(), f.pair);
        // A point 0.01 away prolongs a known contact, while a new one needs a distance of at most
        // 0.001. A contact that ends just leaves the list, and touching again counts as new.
        if (touching || known) {
            contacts.push_back(f.pair);
            if (!known) {
                auto velocityOf = [](const ColliderRecord* r, const Vector3& at) {
                    if (!r->body) return Vector3(0, 0, 0);
                    // Speed of the body at the contact point, spin included: angular (0, 2, 0) at
                    // an offset of (3, 0, 0) adds (0, 0, -6). A collider without a body stands
                    // still.
                    return r->body->lastLinear + glm::cross(r->body->lastAngular, at - r->body->lastCenter);
                };
                const Vector3 relative = velocityOf(f.pair.a, f.point) - velocityOf(f.pair.b, f.point);
                // Bullet's normal points from b towards a, so it faces the receiver here; for the
                // other side the normal and the velocity are both negated.
                events_.push_back({Event::CollisionEnter, f.pair.a->collider, f.pair.b->collider, f.point,
                                   f.normalOnB, relative});
                events_.push_back({Event::CollisionEnter, f.pair.b->collider, f.pair.a->collider, f.point,
                                   -f.normalOnB, -relative});
            }
        }
        i = end;
    }
    contacts_ = std::move(contacts);
}

void PhysicsWorld::Dispatch() {
    if (events_.empty()) return;
    // Moved out first, so that nothing a handler does can change the list being walked.
    std::vector<Event> events = std::move(events_);
    events_.clear();
    std::vector<Ref<Component>> targets;
    for (const Event& e : events) {
        Collider* self = e.self.Get();
        Collider* other = e.other.Get();
        // A collider that left the world during this dispatch ends its
        // overlaps silently, like one disabled before the step.
        if (!self || !other || !self->InWorld() || !other->InWorld()) continue;
        targets.clear();
        // The receivers are gathered before any is called, as a handler may add or remove
        // components.
        for (const auto& c : self->Owner().Components())
            targets.emplace_back(c.get());
        RigidBody* body = self->AttachedRigidBody();
        // A collider on the body's own object has its components listed already; this check keeps
        // them from being told twice.
        if (body && &body->Owner() != &self->Owner())
            for (const auto& c : body->Owner().Components())
                targets.emplace_back(c.get());
        Collision collision;
        if (e.kind == Event::CollisionEnter) {
            collision.collider = other;
            collision.object = &other->Owner();
            collision.rigidBody = other->AttachedRigidBody();
            collision.point = e.point;
            collision.normal = e.normal;
            collision.relativeVelocity = e.relativeVelocity;
        }
        for (const Ref<Component>& ref : targets) {
            Component* c = ref.Get();
            // Looked up just before the call, since an earlier receiver may have destroyed or
            // disabled this one.
            if (!c || !c->IsActiveAndEnabled()) continue;
            // The other collider was destroyed by an earlier receiver, so the rest would be handed
            // a dangling reference.
            if (!e.other.Get()) break;
            switch (e.kind) {
            case Event::TriggerEnter:
                c->OnTriggerEnter(*other);
                break;
            case Event::TriggerExit:
                c->OnTriggerExit(*other);
                break;
            case Event::CollisionEnter:
                c->OnCollisionEnter(collision);
                break;
            }
        }
    }
}

// --- queries ---------------------------------------------------------------

bool PhysicsWorld::ResolveTriggers(eTriggerQuery triggers) const {
    switch (triggers) {
    case eTriggerQuery::Ignore:
        return false;
    case eTriggerQuery::Collide:
        return true;
    case eTriggerQuery::UseGlobal:
        break;
    }
    return queriesHitTriggers_;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                           LayerMask mask, eTriggerQuery triggers) {
    return Raycast(origin, direction, hit, maxDistance, mask, triggers, nullptr);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RayHit& hit, float maxDistance,
                           LayerMask mask, eTriggerQuery triggers, const RigidBody* ignore) {
    // A NaN distance passes through min unchanged and is refused by the next line, along with zero
    // and negative ones. So is a direction shorter than 1e-6, which cannot be normalized reliably.
    const float length = std::min(maxDistance, MAX_RAY_DISTANCE);
    if (!(length > 0.f) || glm::dot(direction, direction) < 1e-12f) return false;
    // Builds what is new or changed, but does not copy in moved transforms: an object moved since
    // the last sync is hit at its old place until SyncTransforms or the next step.
    Flush();
    const Vector3 dir = glm::normalize(direction);
    QueryFilter filter;
    filter.world = this;
    filter.mask = mask;
    filter.triggers = ResolveTriggers(triggers);
    // A body outside the world has no record, and then nothing is excluded.
    filter.exclude = ignore ? ignore->record_ : nullptr;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRayCallback ray(from, to, filter);
    bt_->world.rayTest(from, to, ray);
    // On a miss `hit` keeps whatever the caller had in it.
    if (!ray.hasHit() || !ray.record) return false;
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
    // Bullet gives the hit as a share of the ray: 0.25 of a length of 40 is a distance of 10.
    hit.distance = ray.m_closestHitFraction * length;
    hit.collider = ray.record->collider;
    hit.rigidBody = ray.record->body ? ray.record->body->rigidBody : nullptr;
    hit.object = &ray.record->collider->Owner();
    return true;
}

std::vector<RayHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                             float maxDistance, LayerMask mask, eTriggerQuery triggers) {
    std::vector<RayHit> out;
    const float length = std::min(maxDistance, MAX_RAY_DISTANCE);
    if (!(length > 0.f) || glm::dot(direction, direction) < 1e-12f) return out;
    Flush();
    const Vector3 dir = glm::normalize(direction);
    QueryFilter filter;
    filter.world = this;
    filter.mask = mask;
    filter.triggers = ResolveTriggers(triggers);
    AllRaysCallback rays(filter);
    bt_->world.rayTest(ToBt(origin), ToBt(origin + dir * length), rays);
    // Bullet visits objects in no useful order; callers get the nearest first.
    std::sort(
        rays.hits.begin(), rays.hits.end(),
        [](const AllRaysCallback::Hit& a, const AllRaysCallback::Hit& b) { return a.fraction < b.fraction; });
    for (const AllRaysCallback::Hit& h : rays.hits) {
        RayHit hit;
        hit.distance = h.fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = glm::normalize(FromBt(h.normal));
        hit.collider = h.record->collider;
        hit.rigidBody = h.record->body ? h.record->body->rigidBody : nullptr;
        hit.object = &h.record->collider->Owner();
        out.push_back(hit);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::SphereQuery(const Vector3& center, float radius, LayerMask mask,
                                                 eTriggerQuery triggers, bool firstOnly) {
    std::vector<Collider*> out;
    // Refuses negative and NaN radii. Zero is allowed and becomes a tiny sphere below, which makes
    // it a test of a point.
    if (!(radius >= 0.f)) return out;
    Flush();
    QueryFilter filter;
    filter.world = this;
    filter.mask = mask;
    filter.triggers = ResolveTriggers(triggers);
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world; contactPairTest takes it directly, so the simulation
    // does not see it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    std::vector<btCollisionObject*> candidates;
    Gather gather(candidates);
    const btVector3 extent(radius, radius, radius);
    bt_->broadphase.aabbTest(ToBt(center) - extent, ToBt(center) + extent, gather);
    std::vector<int> children;
    for (btCollisionObject* object : candidates) {
        const ObjectOwner o = ObjectOwner::Of(object);
        if (o.standalone) {
            if (!filter.Accepts(*o.standalone)) continue;
            TouchTest test;
            test.other = object;
            bt_->world.contactPairTest(&probe, object, test);
            if (test.any) out.push_back(o.standalone->collider);
        } else if (o.body && o.body->inWorld && !o.body->solids.empty()) {
            children.clear();
            TouchTest test;
            test.other = object;
            test.children = &children;
            bt_->world.contactPairTest(&probe, object, test);
            // Several solids of one body may be returned, each as its own collider, and the filter
            // is asked for each of them.
            for (int index : children) {
                ColliderRecord* child = ObjectOwner::Collider(object, index);
                if (child && filter.Accepts(*child)) out.push_back(child->collider);
            }
        }
        // Checked after each object, so one body can still add several colliders; CheckSphere just
        // asks whether the list is empty.
        if (firstOnly && !out.empty()) break;
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   eTriggerQuery triggers) {
    return SphereQuery(center, radius, mask, triggers, false);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, LayerMask mask, eTriggerQuery triggers) {
    return !SphereQuery(center, radius, mask, triggers, true).empty();
}

} // namespace engine
