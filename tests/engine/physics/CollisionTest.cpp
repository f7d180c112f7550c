/*
 * Moves bodies against each other and checks the collision callbacks that Recorder components
 * write as text lines. Take() empties the journal as it returns it, so each check sees only what
 * was reported since the one before.
 */
#include "PhysicsFixture.h"

using namespace physicstest;
using Lines = std::vector<std::string>;

namespace {

class CollisionTest : public PhysicsFixture {
protected:
    // Shared by the recorders of a test, so it also keeps the order of callbacks between objects.
    Journal journal;
};

TEST_F(CollisionTest, BusHittingKinematicTrafficReportsOnceToBothWithTagAndNormal) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* car = Body("car", {0, 0, 10}, {2, 1.5f, 4}, 1200.f);
    car->GetComponent<RigidBody>()->SetKinematic(true);
    car->AddComponent<Recorder>(journal, "car");
    SceneObject* bus = Body("bus", {0, 0, 0}, {2.5f, 3, 4}, 12000.f);
    bus->SetTag("Player");
    auto* recorder = bus->AddComponent<Recorder>(journal, "bus");
    bus->GetComponent<RigidBody>()->SetVelocity({0, 0, 5});
    // Both bodies are 4 m long, so they touch when the bus reaches z 6, with the contact at z 8.
    // At 5 m/s that takes 1.2 s of the 2 s run.
    Step(100);
    EXPECT_EQ(journal.Take(), (Lines{"car hit bus Player", "bus hit car Untagged"}));
    EXPECT_NEAR(recorder->last.normal.z, -1.f, 1e-2f) << "pointing from the car back at the bus";
    EXPECT_NEAR(recorder->last.relativeVelocity.z, 5.f, 0.2f);
    EXPECT_NEAR(recorder->last.point.z, 8.f, 0.1f);
    EXPECT_EQ(recorder->last.rigidBody, car->GetComponent<RigidBody>());
    EXPECT_NEAR(car->GetTransform().Position().z, 10.f, 1e-4f) << "kinematic traffic is not pushed";
    EXPECT_LT(bus->GetTransform().Position().z, 6.1f);
}

TEST_F(CollisionTest, RestingContactReportsOnceAndBouncingOffAgainReportsAgain) {
    Ground();
    SceneObject* box = Body("box", {0, 1, 0}, {1, 1, 1}, 5.f);
    box->AddComponent<Recorder>(journal, "box");
    Step(100);
    EXPECT_EQ(journal.Take(), (Lines{"box hit ground Untagged"}));
    // Throws the box off the ground. Contact has to end before landing can count as a new hit.
    box->GetComponent<RigidBody>()->SetVelocity({0, 6, 0});
    Step(100);
    EXPECT_EQ(journal.Take(), (Lines{"box hit ground Untagged"}));
}

TEST_F(CollisionTest, IgnoredLayersPassThroughEachOther) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* a = Body("a", {0, 0, 0}, {1, 1, 1}, 1.f);
    SceneObject* b = Body("b", {0, 0, 3}, {1, 1, 1}, 1.f);
    a->SetLayer(8);
    b->SetLayer(9);
    a->AddComponent<Recorder>(journal, "a");
    Physics::IgnoreLayerCollision(8, 9);
    a->GetComponent<RigidBody>()->SetVelocity({0, 0, 5});
    // At 5 m/s for 1 s the first body travels 5 m, straight through the second at z 3.
    Step(50);
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_GT(a->GetTransform().Position().z, 4.f);
    EXPECT_NEAR(b->GetTransform().Position().z, 3.f, 1e-4f);
}

} // namespace
