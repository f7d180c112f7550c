// The object pool: parked instances come back first in, first out, moved
// to where they are asked for; templates without a pool are never reused;
// whatever the pool did not hand out is destroyed rather than parked.

#include "game/Essentials/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "game/Essentials/ObjectPoolExtensions.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;
using engine::Vector3;

namespace {

// Counts what the pool makes its instances live through.
struct Pooled : engine::Component {
    // Reads 1 after the first spawn and 2 after a reuse, because parking deactivates the object
    // and spawning activates it again.
    int enabled = 0;
    int disabled = 0;
    void OnEnable() override { ++enabled; }
    void OnDisable() override { ++disabled; }
};

// The template's builder counts its calls in built, which is how the tests tell a newly built
// instance from a reused one: a reuse leaves the number as it was.
class ObjectPoolTest : public DriveFixture {
protected:
    ObjectPoolTest() {
        thing = Prefab<Pooled>("Thing", [this] {
            ++built;
            return engine::SceneObject::Create("Thing " + std::to_string(built))->AddComponent<Pooled>();
        });
    }
    Prefab<Pooled> thing;
    int built = 0;
};

TEST_F(ObjectPoolTest, ARecycledInstanceComesBackMovedAndAwake) {
    // Creating the pool builds nothing in advance, so the two spawns below each construct an
    // instance.
    ObjectPool::CreatePool(thing);
    Pooled* a = ObjectPool::Spawn(thing);
    Pooled* b = ObjectPool::Spawn(thing);
    ASSERT_NE(a, b);
    // Recycling deactivates the instance, hangs it under the pool's own container object and
    // queues it for the next spawn.
    ObjectPool::Recycle(a);
    EXPECT_FALSE(a->Owner().ActiveSelf());
    EXPECT_EQ(a->Owner().Parent(), &ObjectPool::Instance().Owner());
    EXPECT_EQ(ObjectPool::Instance().Owner().Name(), ObjectPool::CONTAINER_NAME);
    EXPECT_EQ(a->disabled, 1);
    EXPECT_EQ(ObjectPool::Count(thing), 1);

    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    // The offset makes local and world positions differ: local x 1 under this parent is world x
    // 101, so the check below can tell which frame was used.
    parent->GetTransform().SetPosition({100.f, 0.f, 0.f});
    const engine::Quaternion turn = engine::Math::Euler(0.f, 90.f, 0.f);
    Pooled* again = ObjectPool::Spawn(thing, Vector3(1.f, 2.f, 3.f), turn, parent);
    EXPECT_EQ(again, a);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(a->Owner().ActiveSelf());
    EXPECT_EQ(a->enabled, 2) << "its enable handlers run again";
    EXPECT_EQ(a->Owner().Parent(), parent);
    EXPECT_EQ(a->GetTransform().LocalPosition(), Vector3(1.f, 2.f, 3.f)) << "placed in its parent's frame";
    // Compared as an angle with a tolerance, since rotations rarely survive float arithmetic bit
    // for bit.
    EXPECT_LT(engine::Math::Angle(a->GetTransform().LocalRotation(), turn), 0.01f);
    EXPECT_EQ(ObjectPool::Count(thing), 0);
}

TEST_F(ObjectPoolTest, IdleInstancesComeBackInTheOrderTheyWereParked) {
    ObjectPool::CreatePool(thing);
    std::vector<Pooled*> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(ObjectPool::Spawn(thing));
    // Parked in the order 2, 0, 1, which differs from the order of building. A stack would return
    // 1, 0, 2 and a search by age 0, 1, 2, so only a queue passes.
    ObjectPool::Recycle(made[2]);
    ObjectPool::Recycle(made[0]);
    ObjectPool::Recycle(made[1]);
    EXPECT_EQ(ObjectPool::Spawn(thing), made[2]);
    EXPECT_EQ(ObjectPool::Spawn(thing), made[0]);
    EXPECT_EQ(ObjectPool::Spawn(thing), made[1]);
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, WithoutAPoolEverySpawnBuildsAndRecyclingDestroys) {
    // There was no CreatePool for this template, so Spawn simply builds and places, and Recycle
    // has nowhere to park.
    Pooled* a = ObjectPool::Spawn(thing, Vector3(5.f, 0.f, 5.f));
    EXPECT_EQ(a->GetTransform().Position(), Vector3(5.f, 0.f, 5.f));
    // The reference reads null once its object is destroyed, whereas the raw pointer would dangle
    // and could not be tested.
    engine::Ref<Pooled> ref(a);
    ObjectPool::Recycle(a);
    Run(FRAME);
    EXPECT_EQ(ref.Get(), nullptr) << "destroyed at the end of the frame";
    ObjectPool::Spawn(thing);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(ObjectPool::Count(thing), 0);
}

TEST_F(ObjectPoolTest, ANewInstanceOfAPooledTemplateIsPlacedInTheWorldWithoutItsParent) {
    ObjectPool::CreatePool(thing);
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    parent->GetTransform().SetPosition({100.f, 0.f, 0.f});
    // The queue is empty, so this instance is built, and the parent passed in is not applied: x
    // stays 1 in the world instead of becoming 101. A reused instance, by contrast, is attached to
    // the parent and placed in its frame.
    Pooled* a = ObjectPool::Spawn(thing, Vector3(1.f, 0.f, 0.f), engine::Math::Identity(), parent);
    EXPECT_EQ(a->Owner().Parent(), nullptr);
    EXPECT_EQ(a->GetTransform().Position(), Vector3(1.f, 0.f, 0.f));
}

TEST_F(ObjectPoolTest, AParkedInstanceDestroyedMeanwhileIsPassedOver) {
    ObjectPool::CreatePool(thing);
    Pooled* a = ObjectPool::Spawn(thing);
    Pooled* b = ObjectPool::Spawn(thing);
    ObjectPool::Recycle(a);
    ObjectPool::Recycle(b);
    // Destroys the head of the queue behind the pool's back. The frame that follows completes the
    // destruction, so the next spawn meets a dead entry and has to move on to b.
    engine::SceneObject::Destroy(&a->Owner());
    Run(FRAME);
    EXPECT_EQ(ObjectPool::Spawn(thing), b);
    EXPECT_NE(ObjectPool::Spawn(thing), nullptr);
    // Two built at the start and a third for the last spawn, when neither parked instance was
    // left.
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolTest, WhatThePoolDidNotHandOutIsDestroyedNotParked) {
    ObjectPool::CreatePool(thing);
    // Made directly and not through Spawn, so the pool has no record of it and built does not
    // count it.
    auto* stray = engine::SceneObject::Create("Stray")->AddComponent<Pooled>();
    engine::Ref<Pooled> ref(stray);
    ObjectPool::Recycle(stray);
    Run(FRAME);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ObjectPool::Count(thing), 0);
    // Parked already, an instance is no longer one the pool handed out: a
    // second recycle destroys it (callers guard against that), and the
    // next spawn passes over it.
    Pooled* a = ObjectPool::Spawn(thing);
    engine::Ref<Pooled> parked(a);
    ObjectPool::Recycle(a);
    // The first call took the instance off the handed-out record, so this one treats it like a
    // stray and destroys it while its entry is still queued.
    ObjectPool::Recycle(a);
    Run(FRAME);
    EXPECT_EQ(parked.Get(), nullptr);
    EXPECT_NE(ObjectPool::Spawn(thing), nullptr);
    // The dead entry was skipped and a replacement built: the first instance plus this one make
    // two.
    EXPECT_EQ(built, 2);
}

TEST_F(ObjectPoolTest, ClearForgetsTemplatesAndParkedInstances) {
    ObjectPool::CreatePool(thing);
    Pooled* a = ObjectPool::Spawn(thing);
    ObjectPool::Recycle(a);
    // Clearing drops the pool's records but does not destroy the parked objects. The template has
    // no pool afterwards, so the next spawn builds.
    ObjectPool::Clear();
    EXPECT_EQ(ObjectPool::Count(thing), 0);
    EXPECT_NE(ObjectPool::Spawn(thing), a) << "no longer reused";
    EXPECT_EQ(a->Owner().Parent(), &ObjectPool::Instance().Owner()) << "it stays where it was parked";
}

TEST_F(ObjectPoolTest, TheExtensionFormsFillInWhatTheyLeaveOut) {
    ObjectPoolExtensions::CreatePool(thing);
    engine::SceneObject* parent = engine::SceneObject::Create("Parent");
    const engine::Quaternion turn = engine::Math::Euler(0.f, 45.f, 0.f);
    // A spawned instance next to the parent, position and rotation that its call should have
    // produced.
    struct Form {
        const char* name;
        Pooled* spawned;
        engine::SceneObject* parent;
        Vector3 position;
        engine::Quaternion rotation;
    };
    // Park one before each form so that each reuses (and so places) it.
    auto Parked = [&] {
        // The previous form used up the parked instance, so this spawn builds a new one and
        // recycling it leaves exactly one waiting.
        ObjectPoolExtensions::Recycle(ObjectPool::Spawn(thing));
        return ObjectPoolExtensions::Count(thing);
    };
    ASSERT_EQ(Parked(), 1);
    // Filled one at a time instead of in a single initializer, because an instance has to be
    // parked before each spawn. Otherwise the form would get a newly built instance, which ignores
    // the parent.
    Form forms[5] = {};
    forms[0] = {"position, rotation, parent", ObjectPoolExtensions::Spawn(thing, Vector3(1.f), turn, parent),
                parent, Vector3(1.f), turn};
    Parked();
    forms[1] = {"position, parent", ObjectPoolExtensions::Spawn(thing, Vector3(2.f), parent), parent,
                Vector3(2.f), engine::Math::Identity()};
    Parked();
    forms[2] = {"position, rotation", ObjectPoolExtensions::Spawn(thing, Vector3(3.f), turn), nullptr,
                Vector3(3.f), turn};
    Parked();
    forms[3] = {"position", ObjectPoolExtensions::Spawn(thing, Vector3(4.f)), nullptr, Vector3(4.f),
                engine::Math::Identity()};
    Parked();
    // With no arguments the instance goes to the origin without rotation or parent, and not to
    // wherever it was parked.
    forms[4] = {"nothing", ObjectPoolExtensions::Spawn(thing), nullptr, Vector3(0.f),
                engine::Math::Identity()};
    for (const Form& f : forms) {
        ASSERT_NE(f.spawned, nullptr) << f.name;
        EXPECT_EQ(f.spawned->Owner().Parent(), f.parent) << f.name;
        EXPECT_EQ(f.spawned->GetTransform().LocalPosition(), f.position) << f.name;
        EXPECT_LT(engine::Math::Angle(f.spawned->GetTransform().LocalRotation(), f.rotation), 0.01f)
            << f.name;
    }
}

} // namespace
