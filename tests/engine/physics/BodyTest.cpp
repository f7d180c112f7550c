/*
 * Runs rigid bodies through the fixture's real engine and checks where they end up, how fast they
 * move and what rays find. A typical test builds its objects, steps so the world takes them in,
 * acts on the RigidBody and steps again before reading the result. Gravity is set to zero where
 * the motion must come from the tested input alone. Expected numbers assume a fixed step of 0.02
 * s, so 50 steps make one second.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace physicstest;

namespace {

using BodyTest = PhysicsFixture;

// The box centre has to settle at 0.5, half its height above the surface. 150 steps give it 3 s to
// fall 2.5 m and stop moving.
TEST_F(BodyTest, BoxDroppedOnAMeshComesToRestOnItsSurface) {
    SceneObject* ground = Ground();
    SceneObject* box = Body("box", {0, 3, 0}, {1, 1, 1}, 10.f);
    auto* rb = box->GetComponent<RigidBody>();
    Step(150);
    // Ground() supplies two triangles, so a count above 2 can come only from splitting.
    EXPECT_GT(ground->GetComponent<MeshCollider>()->BuiltTriangleCount(), 2) << "long edges are split";
    EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb->Velocity()), 0.05f);
    EXPECT_LT(Math::Angle(box->GetTransform().Rotation(), Quaternion(1, 0, 0, 0)), 1.f);
}

// Force and Impulse are divided by the 4 kg mass, the other two are not; Force and Acceleration
// are also scaled by the 0.02 s step. The same push of 8 thus gives 0.04, 2, 0.16 and 8 m/s.
TEST_F(BodyTest, ForceModesChangeVelocityByTheirDefinition) {
    struct Case {
        eForceMode mode;
        float expected; // m/s after one step of a 4 kg body pushed with 8 along x
    } cases[] = {
        {eForceMode::Force, 8.f / 4.f * 0.02f},
        {eForceMode::Impulse, 8.f / 4.f},
        {eForceMode::Acceleration, 8.f * 0.02f},
        {eForceMode::VelocityChange, 8.f},
    };
    Physics::SetGravity({0, 0, 0});
    for (const Case& c : cases) {
        SceneObject* o = Body("b", {0, 10, 0}, {1, 1, 1}, 4.f);
        auto* rb = o->GetComponent<RigidBody>();
        rb->SetAngularDrag(0.f);
        Step();
        rb->AddForce({8, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-3f) << int(c.mode);
        // A step without a new push must leave the velocity as it was. This also relies on a new
        // body having no linear drag.
        Step();
        EXPECT_NEAR(rb->Velocity().x, c.expected, 1e-3f) << "a force lasts one step " << int(c.mode);
        SceneObject::Destroy(o);
        // The next case puts its body at the same spot, so a frame passes after Destroy before
        // that one is made.
        Step();
    }
}

TEST_F(BodyTest, ForceAtAnOffsetPointSpinsTheBodyAndPointVelocityFollows) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* o = Body("b", {0, 10, 0}, {2, 2, 2}, 6.f);
    auto* rb = o->GetComponent<RigidBody>();
    Step();
    // An impulse of 6 on 6 kg gives 1 m/s along z. Applied 1 m to the right of the centre, it also
    // makes a turning impulse of -6 about y.
    rb->AddForceAtPosition({0, 0, 6}, {1, 10, 0}, eForceMode::Impulse);
    Step();
    EXPECT_NEAR(rb->Velocity().z, 1.f, 1e-3f);
    // Pushing forward on the right side turns the body left: negative about up.
    EXPECT_LT(rb->AngularVelocity().y, -0.1f);
    // The spin adds forward speed on the right side and takes it away on the left, so the two
    // points differ although the body's own velocity is one value.
    const Vector3 left = rb->PointVelocity(rb->WorldCenterOfMass() + Vector3(-1, 0, 0));
    const Vector3 right = rb->PointVelocity(rb->WorldCenterOfMass() + Vector3(1, 0, 0));
    EXPECT_GT(right.z, left.z);
}

TEST_F(BodyTest, DragSlowsABodyEachStep) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* o = Body("b", {0, 10, 0}, {1, 1, 1}, 1.f);
    auto* rb = o->GetComponent<RigidBody>();
    rb->SetDrag(5.f);
    rb->SetVelocity({10, 0, 0});
    Step();
    // Drag takes a linear share each step: 10 * (1 - 0.1) = 9. Exponential decay would give about
    // 9.05, which the tolerance rejects.
    EXPECT_NEAR(rb->Velocity().x, 10.f * (1.f - 5.f * 0.02f), 1e-3f);
}

TEST_F(BodyTest, ChildCollidersFormOneBodyWithTheirVolumeWeightedCentre) {
    Physics::SetGravity({0, 0, 0});
    SceneObject* root = SceneObject::Create("bus");
    root->GetTransform().SetPosition({0, 5, 0});
    Box("front", {0, 5, 2}, {1, 1, 1}, root);
    Box("rear", {0, 5, -1}, {2, 1, 1}, root); // twice the volume
    auto* rb = root->AddComponent<RigidBody>();
    Step();
    EXPECT_EQ(world.BodyCount(), 1);
    // Weighted by volume the centre is (2 * 1 - 1 * 2) / 3 = 0; a plain average of the two
    // positions would give 0.5.
    EXPECT_NEAR(rb->CenterOfMass().z, (2.f * 1 + -1.f * 2) / 3.f, 1e-4f);
    // The centre is given in the root's own space: the root at height 5 with an offset of -0.5
    // puts it at 4.5 in the world.
    rb->SetCenterOfMass({0, -0.5f, 0});
    Step();
    EXPECT_NEAR(rb->WorldCenterOfMass().y, 4.5f, 1e-4f);
    EXPECT_NEAR(root->GetTransform().Position().y, 5.f, 1e-4f)
        << "moving the centre does not move the object";
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 2}, {0, -1, 0}, hit, 20.f));
    // A hit names the child that carries the collider, while rigidBody is the one on the root.
    EXPECT_EQ(hit.object->Name(), "front");
    EXPECT_EQ(hit.rigidBody, rb);
    ASSERT_TRUE(Physics::Raycast({0, 10, -1}, {0, -1, 0}, hit, 20.f));
    EXPECT_EQ(hit.object->Name(), "rear");
}

TEST_F(BodyTest, TeleportedBodyIsFoundByARayInTheSameFrameAfterSynchronising) {
    Ground();
    SceneObject* bus = Body("bus", {0, 0.5f, 0}, {2, 1, 4}, 1000.f);
    auto* rb = bus->GetComponent<RigidBody>();
    rb->SetKinematic(true);
    Step();
    bus->GetTransform().SetPosition({30, 0.5f, 30});
    RayHit hit;
    EXPECT_FALSE(Physics::Raycast({30, 5, 30}, {0, -1, 0}, hit, 3.8f)) << "not synchronised yet";
    // Hands the written transform to the physics world without a step. The ray below then meets
    // the bus top at height 1, 4 m under its start.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({30, 5, 30}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.object, bus);
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);

    // The bus now spans x from -22 to -18, so a ray at -18.5 meets it. Without the turn it would
    // end at -19 and the ray would pass by.
    rb->SetPose({-20, 0.5f, 0}, Math::Euler(0, 90, 0));
    // Turned a quarter to the right, the 4 m length lies along x.
    ASSERT_TRUE(Physics::Raycast({-18.5f, 5, 0}, {0, -1, 0}, hit, 10.f)) << "SetPose synchronises by itself";
    EXPECT_EQ(hit.object, bus);
    // The ray is long enough to reach the ground too, so this miss shows that the mask leaves out
    // both objects on layer 0.
    EXPECT_FALSE(Physics::Raycast({-18.5f, 5, 0}, {0, -1, 0}, hit, 10.f, Layers::ALL & ~Layers::Bit(0)));
    // 4.5 m reaches down to height 0.5, below the bus top at 1 but short of the ground, so only a
    // bus left behind could be hit.
    EXPECT_FALSE(Physics::Raycast({30, 5, 30}, {0, -1, 0}, hit, 4.5f)) << "nothing is left at the old place";

    // Leaving kinematic keeps the new pose, and the body falls onto the road.
    rb->SetKinematic(false);
    bus->GetTransform().SetPosition({-20, 3, 0});
    Step(100);
    EXPECT_NEAR(bus->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(bus->GetTransform().Position().x, -20.f, 0.05f);
}

TEST_F(BodyTest, KinematicMovePushesADynamicBodyAndIsNotPushedBack) {
    Ground();
    SceneObject* pusher = Body("pusher", {0, 0.5f, 0}, {1, 1, 1}, 100.f);
    auto* kin = pusher->GetComponent<RigidBody>();
    kin->SetKinematic(true);
    SceneObject* crate = Body("crate", {1.2f, 0.5f, 0}, {1, 1, 1}, 5.f);
    Step(20);
    // Each target is taken from the current position, so every move needs its own step before the
    // next. 50 moves of 0.04 m add up to 2 m, closing the 0.2 m gap to the crate early on.
    for (int i = 0; i < 50; ++i) {
        kin->MovePosition(pusher->GetTransform().Position() + Vector3(0.04f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 2.f, 1e-3f);
    EXPECT_GT(crate->GetTransform().Position().x, 2.5f) << "the crate is pushed ahead";
}

TEST_F(BodyTest, DisablingARigidBodyLeavesItsCollidersStatic) {
    SceneObject* o = Body("b", {0, 5, 0}, {1, 1, 1}, 1.f);
    // Sits above the box, so the ray from height 10 meets the capsule first. Its top is at 5 + 2 +
    // 1 = 8.
    o->AddComponent<CapsuleCollider>()->SetCenter({0, 2, 0});
    Step();
    auto* rb = o->GetComponent<RigidBody>();
    EXPECT_EQ(o->GetComponent<BoxCollider>()->AttachedRigidBody(), rb);
    rb->SetEnabled(false);
    // Read after the body is disabled; from here nothing may move it, so the later comparison is
    // exact.
    const float y = o->GetTransform().Position().y;
    Step(10);
    EXPECT_EQ(o->GetTransform().Position().y, y);
    EXPECT_EQ(o->GetComponent<BoxCollider>()->AttachedRigidBody(), nullptr);
    RayHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_TRUE(dynamic_cast<CapsuleCollider*>(hit.collider));
    EXPECT_NEAR(hit.point.y, 8.f, 1e-2f);
}

TEST_F(BodyTest, MeshUnderABodyIsLeftOutWithAnError) {
    // Has to exist before the step, since the error is logged while the world takes the objects
    // in.
    LogCapture log;
    SceneObject* o = Ground();
    o->AddComponent<RigidBody>();
    Step();
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
    bool reported = false;
    for (const auto& line : log.Lines())
        reported |= line.text.find("meshes can only be static") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(BodyTest, BadMeshDataIsDroppedAndTheRestStillCollides) {
    LogCapture log;
    SceneObject* o = SceneObject::Create("mesh");
    // One good triangle, one out of range, one without area, a stray index.
    o->AddComponent<MeshCollider>()->SetTriangles({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {2, 0, 2}},
                                                  {0, 2, 1, 0, 9, 1, 0, 0, 1, 3});
    // The ray at x 0, z 0 runs through the inside of the one good triangle.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.f));
    EXPECT_EQ(o->GetComponent<MeshCollider>()->BuiltTriangleCount(), 1);
    EXPECT_GE(log.Lines().size(), 2u);
}

// A body fed a value that is not a number says so once, keeps its object
// where it last was and leaves its neighbours alone; it falls again once
// the input is sane.
TEST_F(BodyTest, NonFiniteBodyIsNamedOnceAndKeptOutOfTheWorldsNumbers) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(RigidBody&)> spoil;
    } cases[] = {
        {"velocity",
         [](RigidBody& rb) {
             rb.SetVelocity({0, NaN, 0});
         }},
        {"angular velocity",
         [](RigidBody& rb) {
             rb.SetAngularVelocity({INF, 0, 0});
         }},
        {"force",
         [](RigidBody& rb) {
             rb.AddForce({NaN, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* ground = Ground();
        // Stands 0.2 m clear of the crate's side, close by but not touching, so any movement would
        // come from the spoiled numbers.
        SceneObject* neighbour = Body("neighbour", {1.2f, 0.5f, 0}, {1, 1, 1}, 10.f);
        SceneObject* crate = Body("crate", {0, 3, 0}, {1, 1, 1}, 10.f);
        auto* rb = crate->GetComponent<RigidBody>();
        // Lets the crate fall and come to rest first, so the position held below is a settled one.
        Step(100);
        const Vector3 neighbourAt = neighbour->GetTransform().Position();
        const Vector3 held = crate->GetTransform().Position();
        // Starts after the landing, so the count covers just the five spoiled steps.
        LogCapture log;
        for (int i = 0; i < 5; ++i) {
            // The bad value is fed again before every step, yet the five steps together may log
            // only one line naming the crate.
            c.spoil(*rb);
            Step();
            const Vector3 p = crate->GetTransform().Position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "step " << i;
        }
        int named = 0;
        for (const auto& line : log.Lines())
            named += line.text.find("'crate'") != std::string::npos;
        EXPECT_EQ(named, 1) << "one line for the whole spell";
        // A distance that is not a number fails this comparison as well, so a spoiled position
        // cannot slip through.
        EXPECT_LT(glm::length(crate->GetTransform().Position() - held), 1e-3f) << "kept where it last was";
        EXPECT_LT(glm::length(neighbour->GetTransform().Position() - neighbourAt), 1e-3f);

        // Pose and both velocities are all set to finite values before the body is expected to
        // fall again.
        rb->SetPose({0, 3, 0}, Quaternion(1, 0, 0, 0));
        rb->SetVelocity(Vector3(0.f));
        rb->SetAngularVelocity(Vector3(0.f));
        Step(100);
        EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.03f) << "falls and lands again";
        EXPECT_TRUE(std::isfinite(glm::length(rb->Velocity())));
        SceneObject::Destroy(ground);
        SceneObject::Destroy(neighbour);
        SceneObject::Destroy(crate);
        Step();
    }
}

} // namespace
